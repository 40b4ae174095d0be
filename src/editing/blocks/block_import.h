#pragma once

#include "model/document/drawing_object.h"

// Places objects that were just added to the card and selected (imported,
// pasted or an inserted picture): the bottom-right corner of the selection,
// snapped to the grid, follows the pointer; a click leaves the objects there,
// selected, and hands over to a new edit tool; a right click or a change of
// tool deletes them.
class CDrawBlockImport : public CDrawingObject {
public:
    explicit CDrawBlockImport(COrvikDoc* owningCard);

    void StopEditing() override;
    void OnPointerMove(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    void OnLeftDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    // Always false, so that the view makes an edit tool current.
    bool OnRightDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    CommandId ToolCommandId() const override;

    // Starts carrying the selection by its bottom-right corner, snapped.
    virtual void BeginCarrying();

    bool IsCarrying() const { return !awaitingFirstPoint; }

private:
    void DeleteCarried();
};

// Makes a new import tool current on the card, carrying what is selected
// now (the departing tool's clearing of the selection is undone). The
// selection, just inserted, is recorded for undo in its insertion's level.
void StartImportTool(COrvikDoc& card);
