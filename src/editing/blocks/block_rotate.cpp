/*
 * Runs the rotate tool. A box selects the block, which then stays fixed while the rotate panel is
 * open. The panel's buttons arrive as context commands and go to TurnBlock. A later left click or
 * a right click closes the panel and clears the selection.
 */
#include "editing/blocks/block_rotate.h"

#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"
#include "model/document/property_panels.h"
#include "objects/kinds/grid_snap.h"

CDrawBlockRotate::CDrawBlockRotate(COrvikDoc* owningCard) : CDrawBlockTool(owningCard) {}

CDrawBlockRotate::~CDrawBlockRotate() {
    // The panel must not outlive the tool it calls.
    ClosePanel();
}

// The panel is closed only when this tool opened it, so the destructor, StopEditing and both
// clicks may all call this.
void CDrawBlockRotate::ClosePanel() {
    if (rotating) {
        ClosePropertyPanel(PanelKind::kRotate);
    }
    rotating = false;
}

void CDrawBlockRotate::OnPointerMove(DesignPoint p, DesignPoint, PointerModifiers) {
    // The box follows the pointer only between the first and second click. While rotating, its
    // corners set the turn centre.
    if (!awaitingFirstPoint && !rotating) {
        StretchBox(p);
    }
}

void CDrawBlockRotate::OnLeftDown(DesignPoint p, DesignPoint, PointerModifiers) {
    COrvikDoc& card = *document;
    card.StartUndoLevel();
    if (awaitingFirstPoint) {
        OpenBox(p);
    } else if (!rotating) {
        SelectBlock(p);
        rotating = true;
        OpenPropertyPanel(PanelKind::kRotate, document, *this);
        // The record comes after the selection and before any turn, so the undo level opened by
        // this click holds the objects as they were.
        card.RecordSelectionChange();
    } else {
        ClosePanel();
        card.SetModified(true);
        WaitForFirstCorner();
    }
    card.RefreshCursor();
}

bool CDrawBlockRotate::OnRightDown(DesignPoint, DesignPoint, PointerModifiers) {
    // The count is read before WaitForFirstCorner clears the selection.
    const int selected = document->SelectionCount();
    if (rotating) {
        ClosePanel();
        cornerA = cornerB;
    }
    if (!awaitingFirstPoint) {
        WaitForFirstCorner();
    }
    return selected > 0;
}

void CDrawBlockRotate::StopEditing() {
    ClosePanel();
    if (!awaitingFirstPoint) {
        WaitForFirstCorner();
    }
}

void CDrawBlockRotate::TurnBlock(TurnDirection direction) {
    COrvikDoc& card = *document;
    if (card.SelectionCount() == 0) {
        return;
    }
    // This is the box's midpoint, snapped: cornerA (0,0) and cornerB (30,20) give (15,10) before
    // snapping.
    const DesignPoint centre = SnapToGrid(DesignPoint{cornerA.x + (cornerB.x - cornerA.x) / 2,
                                                      cornerA.y + (cornerB.y - cornerA.y) / 2},
                                          card.grid);
    Invalidate(RepaintErase::kErase);
    for (CDrawingObject* object : card.Selection()) {
        // Each object is repainted before the turn to clear its old place, and again after the
        // turn to paint its new one.
        object->Invalidate(RepaintErase::kErase);
        object->Turn(centre, direction);
        object->Invalidate(RepaintErase::kErase);
    }
    // The box turns about the same centre, so it stays around the turned block.
    CDrawingObject::Turn(centre, direction);
    Invalidate(RepaintErase::kKeep);
    card.RefreshAll();
}

HandleCode CDrawBlockRotate::ToolCursorAt(DesignPoint) const {
    return rotating ? HandleCode::kNone : HandleCode::kDragTool;
}

CommandId CDrawBlockRotate::ToolCommandId() const {
    return kCommandRotateBlock;
}

void CDrawBlockRotate::OnContextCommand(DesignPoint, CommandId commandId) {
    switch (commandId) {
    case kCommandTurnBlockLeft:
        TurnBlock(TurnDirection::kLeft);
        break;
    case kCommandTurnBlockRight:
        TurnBlock(TurnDirection::kRight);
        break;
    case kCommandMirrorBlock:
        TurnBlock(TurnDirection::kMirror);
        break;
    // Other commands are ignored.
    default:
        break;
    }
}
