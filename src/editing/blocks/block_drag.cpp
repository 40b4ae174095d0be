/*
 * Runs the drag tool on the shared block selection, handing the carrying of the block to the drag
 * utility. A third left click drops the block. Right clicks, tool changes and boxes that select
 * nothing all end through Cancel.
 */
#include "editing/blocks/block_drag.h"

#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/handle_codes.h"

CDrawBlockDrag::CDrawBlockDrag(COrvikDoc* owningCard)
    : CDrawBlockTool(owningCard), dragUtils(*owningCard) {}

void CDrawBlockDrag::MoveCarried(DesignPoint delta) {
    dragUtils.Drag(delta.x, delta.y);
}

void CDrawBlockDrag::Cancel() {
    PutBack();
    if (!awaitingFirstPoint) {
        WaitForFirstCorner();
    }
    // Finish runs even when no band was started, as after a box that selected nothing.
    dragUtils.Finish();
}

void CDrawBlockDrag::OnLeftDown(DesignPoint p, DesignPoint, PointerModifiers) {
    COrvikDoc& card = *document;
    card.StartUndoLevel();
    if (awaitingFirstPoint) {
        OpenBox(p);
    } else if (!carrying) {
        SelectBlock(p);
        if (card.SelectionCount() == 0) {
            Cancel();
        } else {
            // startPoint is where PutBack sends cornerB back to. The band gets the normalised box,
            // so a box stretched up or left covers the same area.
            startPoint = cornerB;
            carrying = true;
            dragUtils.StartBand(Box().Normalised());
        }
    } else {
        // This records no undo step, because the drag utility recorded the block when it began to
        // move.
        carrying = false;
        WaitForFirstCorner();
        dragUtils.Finish();
        card.SetModified(true);
    }
    card.RefreshCursor();
}

bool CDrawBlockDrag::OnRightDown(DesignPoint, DesignPoint, PointerModifiers) {
    // The count is read before Cancel, because WaitForFirstCorner clears the selection.
    const int selected = document->SelectionCount();
    Cancel();
    return selected > 0;
}

void CDrawBlockDrag::StopEditing() {
    Cancel();
    document->RefreshAll();
}

HandleCode CDrawBlockDrag::ToolCursorAt(DesignPoint) const {
    return carrying ? HandleCode::kMove : HandleCode::kDragTool;
}

CommandId CDrawBlockDrag::ToolCommandId() const {
    return kCommandDragBlock;
}
