/*
 * Supplies the resize-frame behaviour of box-shaped objects: hit testing and dragging of frame
 * handles, repainting the box with a margin, and cancelling a placement in progress.
 */
#include "objects/kinds/draw_rect_outline.h"

#include "model/document/card_document.h"
#include "model/document/handle_codes.h"
#include "objects/kinds/resize_frame_hit.h"
#include "render/context/context.h"

namespace {

constexpr int kBoxRepaintMargin = 10;

} // namespace

void CDrawRectOutline::DrawSelectionFrame(CContext& context, FrameLine line) {
    context.DrawTracker(Box().Normalised(), line);
}

HandleCode CDrawRectOutline::HandleAt(DesignPoint p) const {
    const HandleCode hit = ResizeFrameHitTest(Box(), p);
    return hit == HandleCode::kInside ? HandleCode::kMove : hit;
}

// The box keeps a free aspect here; invalidating before and after the move erases the old extent
// and paints the new one.
void CDrawRectOutline::DragHandle(HandleCode handle, double dx, double dy, PointerModifiers) {
    Invalidate(RepaintErase::kErase);
    const DesignRect moved = DragBoxHandle(Box(), handle, dx, dy);
    cornerA = DesignPoint{moved.x1, moved.y1};
    cornerB = DesignPoint{moved.x2, moved.y2};
    Invalidate(RepaintErase::kErase);
    UpdateStatusBar();
}

HandleCode CDrawRectOutline::EditCursorAt(DesignPoint p) const {
    return HandleAt(p);
}

void CDrawRectOutline::InvalidateBox(RepaintErase erase) {
    if (document != nullptr) {
        document->RepaintArea(Box(), erase, kBoxRepaintMargin);
    }
}

// Reads awaitingFirstPoint before resetting it, so the result says whether a first corner had been
// set.
bool CDrawRectOutline::CancelPlacement() {
    Invalidate(RepaintErase::kErase);
    const bool wasPlacing = !awaitingFirstPoint;
    awaitingFirstPoint = true;
    return wasPlacing;
}
