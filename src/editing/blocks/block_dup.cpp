/*
 * Runs the duplicate tool. The second left click selects the block and lays copies over it. Each
 * later click leaves the carried copies in place and carries copies of them from the same spot.
 */
#include "editing/blocks/block_dup.h"

#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/handle_codes.h"

CDrawBlockDup::CDrawBlockDup(COrvikDoc* owningCard) : CDrawBlockTool(owningCard) {}

void CDrawBlockDup::OnLeftDown(DesignPoint p, DesignPoint, PointerModifiers) {
    COrvikDoc& card = *document;
    card.StartUndoLevel();
    if (awaitingFirstPoint) {
        OpenBox(p);
    } else if (!carrying) {
        SelectBlock(p);
        card.DuplicateSelection();
        carrying = true;
    } else {
        card.DuplicateSelection();
        Invalidate(RepaintErase::kErase);
        // Closes the box onto its far corner, so no band is drawn around the copies that were just
        // left behind.
        cornerA = cornerB;
        card.SetModified(true);
    }
    card.RefreshCursor();
}

bool CDrawBlockDup::OnRightDown(DesignPoint, DesignPoint, PointerModifiers) {
    COrvikDoc& card = *document;
    // The count is read first, because WaitForFirstCorner clears the selection.
    const int selected = card.SelectionCount();
    if (!awaitingFirstPoint) {
        if (carrying) {
            card.DeleteSelection();
            carrying = false;
        }
        WaitForFirstCorner();
        card.RefreshAll();
    }
    return selected > 0;
}

void CDrawBlockDup::StopEditing() {
    // Unlike a right click, this deletes no carried copies: they stay on the card.
    if (!awaitingFirstPoint) {
        carrying = false;
        WaitForFirstCorner();
    }
}

HandleCode CDrawBlockDup::ToolCursorAt(DesignPoint) const {
    return carrying ? HandleCode::kNone : HandleCode::kDragTool;
}

CommandId CDrawBlockDup::ToolCommandId() const {
    return kCommandDuplicateBlock;
}
