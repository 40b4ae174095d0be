/*
 * Keeps the block-choosing state shared by the block tools. There are two corners, a flag for
 * whether the first click is awaited, and the carrying flag with its startPoint. Each change of a
 * corner is bracketed by an erase and a repaint of the band, so the old box is cleared before the
 * new one is drawn.
 */
#include "editing/blocks/block_tool.h"

#include "editing/tools/band.h"
#include "model/document/card_document.h"
#include "model/document/edit_item.h"

CDrawBlockTool::CDrawBlockTool(COrvikDoc* owningCard) : CDrawingObject(owningCard) {
    awaitingFirstPoint = true;
}

void CDrawBlockTool::Draw(CContext& context, ObjectDrawMode) {
    if (!awaitingFirstPoint) {
        DrawBand(context, Box());
    }
}

void CDrawBlockTool::Invalidate(RepaintErase erase) {
    // Invalidate may be reached without a card, and then nothing is repainted.
    if (document != nullptr) {
        RepaintBand(*document, Box(), erase);
    }
}

void CDrawBlockTool::OnPointerMove(DesignPoint p, DesignPoint, PointerModifiers) {
    if (carrying) {
        CarryTo(p);
    } else if (!awaitingFirstPoint) {
        StretchBox(p);
    }
}

void CDrawBlockTool::OpenBox(DesignPoint p) {
    cornerA = p;
    cornerB = p;
    awaitingFirstPoint = false;
}

void CDrawBlockTool::StretchBox(DesignPoint p) {
    Invalidate(RepaintErase::kErase);
    cornerB = p;
    Invalidate(RepaintErase::kKeep);
}

void CDrawBlockTool::SelectBlock(DesignPoint p) {
    Invalidate(RepaintErase::kErase);
    cornerB = p;
    document->SelectInArea(Box());
    Invalidate(RepaintErase::kKeep);
}

void CDrawBlockTool::CarryTo(DesignPoint p) {
    // With cornerB (5,5) and p (8,2) the delta is (3,-3). Both corners shift by it, so the box
    // keeps its size.
    const DesignPoint delta = p - cornerB;
    if (delta.x == 0.0 && delta.y == 0.0) {
        return;
    }
    Invalidate(RepaintErase::kErase);
    MoveCarried(delta);
    cornerA += delta;
    cornerB = p;
    Invalidate(RepaintErase::kKeep);
}

void CDrawBlockTool::MoveCarried(DesignPoint delta) {
    document->MoveSelection(delta.x, delta.y);
}

void CDrawBlockTool::PutBack() {
    if (carrying) {
        // The move goes by startPoint minus cornerB, which returns the selection to where it was
        // picked up.
        CarryTo(startPoint);
        carrying = false;
    }
}

void CDrawBlockTool::WaitForFirstCorner() {
    Invalidate(RepaintErase::kErase);
    document->DeselectAll();
    // Collapses the box so no stale band is left for Draw to draw.
    cornerA = cornerB;
    awaitingFirstPoint = true;
}
