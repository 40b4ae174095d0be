#include "editing/blocks/block_import.h"

#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/edit_item.h"
#include "objects/kinds/grid_snap.h"

#include <algorithm>
#include <memory>
#include <vector>

CDrawBlockImport::CDrawBlockImport(COrvikDoc* owningCard) : CDrawingObject(owningCard) {
    awaitingFirstPoint = true;
}

void CDrawBlockImport::BeginCarrying() {
    COrvikDoc& card = *document;
    if (card.SelectionCount() > 0) {
        cornerB = DesignPoint{0.0, 0.0};
        for (CDrawingObject* object : card.Selection()) {
            cornerB.x = std::max({cornerB.x, object->CornerA().x, object->CornerB().x});
            cornerB.y = std::max({cornerB.y, object->CornerA().y, object->CornerB().y});
            object->Invalidate(RepaintErase::kErase);
        }
        cornerB = SnapToGrid(cornerB, card.grid);
        awaitingFirstPoint = false;
    }
}

void CDrawBlockImport::OnPointerMove(DesignPoint p, DesignPoint, PointerModifiers) {
    if (awaitingFirstPoint) {
        return;
    }
    const DesignPoint delta = p - cornerB;
    if (delta.x == 0.0 && delta.y == 0.0) {
        return;
    }
    document->MoveSelection(delta.x, delta.y);
    cornerB = p;
}

void CDrawBlockImport::OnLeftDown(DesignPoint, DesignPoint, PointerModifiers) {
    COrvikDoc& card = *document;
    card.StartUndoLevel();
    if (awaitingFirstPoint) {
        return;
    }
    awaitingFirstPoint = true;
    // What was placed stays selected, and the new edit tool opens its panel
    // when it is one object. Destroys this tool: nothing of it may be used
    // after this line.
    card.SetCurrentTool(MakeEditTool(card));
}

void CDrawBlockImport::DeleteCarried() {
    if (awaitingFirstPoint) {
        return;
    }
    document->DeleteSelection();
    document->RefreshAll();
    awaitingFirstPoint = true;
}

bool CDrawBlockImport::OnRightDown(DesignPoint, DesignPoint, PointerModifiers) {
    DeleteCarried();
    return false;
}

void CDrawBlockImport::StopEditing() {
    DeleteCarried();
}

CommandId CDrawBlockImport::ToolCommandId() const {
    return kCommandImport;
}

void StartImportTool(COrvikDoc& card) {
    const std::vector<CDrawingObject*> carried = card.Selection();
    // Recorded in the level of their insertion, before the new tool begins
    // a level of its own: one undo takes back the insertion and the placing.
    card.RecordSelectionChange();
    auto tool = std::make_unique<CDrawBlockImport>(&card);
    CDrawBlockImport* importTool = tool.get();
    card.SetCurrentTool(std::move(tool));
    for (CDrawingObject* object : carried) {
        card.Select(object);
    }
    importTool->BeginCarrying();
}
