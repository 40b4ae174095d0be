/*
 * Loads a template file's objects and hands them to a merge function for the design's active card.
 * AppendTemplateObjects is the plain merge, which adds them all as one undo level.
 */
#include "carddata/templates/template_apply.h"

#include "base/services/busy_indicator.h"
#include "model/document/multi_card_document.h"
#include "objects/import/design_import.h"

void AppendTemplateObjects(COrvikDoc& card, COrvikDoc::ObjectList objects) {
    // The undo level is opened before any add, so undo removes the whole template at once.
    card.StartUndoLevel();
    for (std::unique_ptr<CDrawingObject>& object : objects) {
        card.Add(std::move(object));
    }
    card.RefreshAll();
}

bool ApplyTemplateFile(COrvikMultiDoc& design, const QString& path, const TemplateMerge& merge) {
    COrvikDoc* card = design.ActiveCard();
    if (card == nullptr) {
        return false;
    }
    const BusyScope busy;
    // The path is set before loading, so it changes even when the load fails.
    design.TemplatePath = path;
    COrvikDoc::ObjectList objects = LoadObjectsFromFile(*card, path);
    // A template with no objects counts as unreadable: merge is never called.
    if (objects.empty()) {
        return false;
    }
    merge(*card, std::move(objects));
    return true;
}
