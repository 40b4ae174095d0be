/*
 * Runs the move tool: select a block, carry it with the pointer, then drop it. The drop is one
 * undo step, with the objects recorded before they move.
 */
#include "editing/blocks/block_move.h"

#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/handle_codes.h"

CDrawBlockMove::CDrawBlockMove(COrvikDoc* owningCard) : CDrawBlockTool(owningCard) {}

void CDrawBlockMove::OnLeftDown(DesignPoint p, DesignPoint, PointerModifiers) {
    COrvikDoc& card = *document;
    card.StartUndoLevel();
    if (awaitingFirstPoint) {
        OpenBox(p);
    } else if (!carrying) {
        SelectBlock(p);
        // Records the selected objects, still in place, into the undo level this click opened.
        card.RecordSelectionChange();
        startPoint = cornerB;
        carrying = true;
    } else {
        // The record of the objects as they were before the move makes the
        // drop one undo step.
        card.RecordSelectionMove(startPoint.x - cornerB.x, startPoint.y - cornerB.y);
        carrying = false;
        WaitForFirstCorner();
        card.RefreshAll();
    }
    card.RefreshCursor();
}

bool CDrawBlockMove::OnRightDown(DesignPoint, DesignPoint, PointerModifiers) {
    // The count is read before WaitForFirstCorner clears the selection.
    const int selected = document->SelectionCount();
    PutBack();
    if (!awaitingFirstPoint) {
        WaitForFirstCorner();
    }
    return selected > 0;
}

void CDrawBlockMove::StopEditing() {
    PutBack();
    if (!awaitingFirstPoint) {
        WaitForFirstCorner();
    }
    document->RefreshAll();
}

HandleCode CDrawBlockMove::ToolCursorAt(DesignPoint) const {
    return carrying ? HandleCode::kMove : HandleCode::kDragTool;
}

CommandId CDrawBlockMove::ToolCommandId() const {
    return kCommandMoveBlock;
}
