#pragma once

#include <functional>

// Template edit mode: one switch for the whole process, off at start. While
// it is on, the text panel offers the information field names, a design
// saved as a template gets its thumbnail, and the unnamed objects of the
// template's first card are marked as its fixed artwork. It is not stored.
// Read on any thread.
bool TemplateEditMode();
// Changes the mode; ProcessHooks::templateEditMode hears of every real
// change, so that what shows the mode (the text panel) can follow it.
void SetTemplateEditMode(bool on);

using TemplateEditModeHandler = std::function<void(bool on)>;
