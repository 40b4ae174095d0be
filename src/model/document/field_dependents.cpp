/*
 * Forwards the card to the refresher installed in the process hooks; does nothing without one.
 */
#include "model/document/field_dependents.h"

#include "base/services/process_hooks.h"

void RefreshFieldDependents(COrvikDoc& card) {
    const std::shared_ptr<const ProcessHooks> hooks = CurrentHooks();
    if (hooks->fieldRefresher) {
        hooks->fieldRefresher(card);
    }
}
