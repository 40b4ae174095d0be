#include "base/services/busy_indicator.h"

#include <utility>

namespace {

BusyHandler& CurrentHandler() {
    static BusyHandler handler;
    return handler;
}

void Tell(bool busy) {
    if (const BusyHandler& handler = CurrentHandler()) {
        handler(busy);
    }
}

} // namespace

BusyScope::BusyScope() {
    Tell(true);
}

BusyScope::~BusyScope() {
    Tell(false);
}

ScopedBusyHandler::ScopedBusyHandler(BusyHandler handler)
    : previous(std::exchange(CurrentHandler(), std::move(handler))) {}

ScopedBusyHandler::~ScopedBusyHandler() {
    CurrentHandler() = std::move(previous);
}
