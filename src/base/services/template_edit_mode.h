#pragma once

#include "base/services/scoped_handler.h"

#include <functional>

// Template edit mode: one switch for the whole process, off at start. While
// it is on, the text panel offers the information field names, a design
// saved as a template gets its thumbnail, and the unnamed objects of the
// template's first card are marked as its fixed artwork. It is not stored.
bool TemplateEditMode();
// Changes the mode; the handler hears of every real change, so that what
// shows the mode (the text panel) can follow it.
void SetTemplateEditMode(bool on);

using TemplateEditModeHandler = std::function<void(bool on)>;
// Installs handler and returns the one it replaces.
TemplateEditModeHandler SetTemplateEditModeHandler(TemplateEditModeHandler handler);
using ScopedTemplateEditModeHandler =
    ScopedHandler<TemplateEditModeHandler, &SetTemplateEditModeHandler>;
