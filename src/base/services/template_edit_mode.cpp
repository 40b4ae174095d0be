/*
 * Keeps the process-wide template edit switch in a function-local atomic and tells the hooks'
 * handler each time it flips.
 */
#include "base/services/template_edit_mode.h"

#include "base/services/process_hooks.h"

#include <atomic>

namespace {

std::atomic<bool>& Mode() {
    static std::atomic<bool> on = false;
    return on;
}

} // namespace

bool TemplateEditMode() {
    return Mode();
}

void SetTemplateEditMode(bool on) {
    // exchange sets the new value and returns the old one in one step, so setting the same value
    // twice calls no handler.
    if (Mode().exchange(on) == on) {
        return;
    }
    const std::shared_ptr<const ProcessHooks> hooks = CurrentHooks();
    if (hooks->templateEditMode) {
        hooks->templateEditMode(on);
    }
}
