/*
 * Each scope reports its start and its end to the busy hook in force at that moment, and reports
 * nothing when no hook is set.
 */
#include "base/services/busy_indicator.h"

#include "base/services/process_hooks.h"

namespace {

void Tell(bool busy) {
    const std::shared_ptr<const ProcessHooks> hooks = CurrentHooks();
    if (hooks->busy) {
        hooks->busy(busy);
    }
}

} // namespace

BusyScope::BusyScope() {
    Tell(true);
}

BusyScope::~BusyScope() {
    Tell(false);
}
