#include "editing/blocks/block_tool.h"

#include "document/card_document.h"
#include "document/edit_item.h"
#include "editing/tools/band.h"

CDrawBlockTool::CDrawBlockTool(COrvikDoc* owningCard) : CDrawingObject(owningCard) {
    awaitingFirstPoint = true;
}

void CDrawBlockTool::Draw(CContext& context, ObjectDrawMode) {
    if (!awaitingFirstPoint) {
        DrawBand(context, Box());
    }
}

void CDrawBlockTool::Invalidate(bool erase) {
    if (document != nullptr) {
        RepaintBand(*document, Box(), erase);
    }
}

void CDrawBlockTool::OpenBox(DesignPoint p) {
    cornerA = p;
    cornerB = p;
    awaitingFirstPoint = false;
}

void CDrawBlockTool::StretchBox(DesignPoint p) {
    Invalidate(true);
    cornerB = p;
    Invalidate(false);
}

void CDrawBlockTool::SelectBlock(DesignPoint p) {
    Invalidate(true);
    cornerB = p;
    document->SelectInArea(Box());
    Invalidate(false);
}

void CDrawBlockTool::CarryTo(DesignPoint p, const std::function<void(DesignPoint)>& move) {
    const DesignPoint delta = p - cornerB;
    if (delta.x == 0.0 && delta.y == 0.0) {
        return;
    }
    Invalidate(true);
    move(delta);
    cornerA += delta;
    cornerB = p;
    Invalidate(false);
}

void CDrawBlockTool::WaitForFirstCorner() {
    Invalidate(true);
    document->DeselectAll();
    cornerA = cornerB;
    awaitingFirstPoint = true;
}
