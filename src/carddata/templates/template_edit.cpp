#include "carddata/templates/template_edit.h"

#include "document/card_document.h"
#include "shell/services/template_edit_mode.h"

void ToggleTemplateEditMode(COrvikDoc& card) {
    SetTemplateEditMode(!TemplateEditMode());
    card.MarkTemplateNames(TemplateEditMode());
}
