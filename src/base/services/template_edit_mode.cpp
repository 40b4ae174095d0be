#include "base/services/template_edit_mode.h"

#include <utility>

namespace {

bool& Mode() {
    static bool on = false;
    return on;
}

TemplateEditModeHandler& CurrentHandler() {
    static TemplateEditModeHandler handler;
    return handler;
}

} // namespace

bool TemplateEditMode() {
    return Mode();
}

void SetTemplateEditMode(bool on) {
    if (std::exchange(Mode(), on) == on) {
        return;
    }
    if (const TemplateEditModeHandler& handler = CurrentHandler()) {
        handler(on);
    }
}

TemplateEditModeHandler SetTemplateEditModeHandler(TemplateEditModeHandler handler) {
    return std::exchange(CurrentHandler(), std::move(handler));
}
