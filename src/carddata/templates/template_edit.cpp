/*
 * Flips template edit mode, then names or unnames the given card's objects to match the new mode.
 */
#include "carddata/templates/template_edit.h"

#include "base/services/template_edit_mode.h"
#include "model/document/card_document.h"

void ToggleTemplateEditMode(COrvikDoc& card) {
    SetTemplateEditMode(!TemplateEditMode());
    card.MarkTemplateNames(TemplateEditMode());
}
