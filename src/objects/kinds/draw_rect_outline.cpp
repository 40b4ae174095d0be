#include "objects/kinds/draw_rect_outline.h"

#include "model/document/card_document.h"
#include "model/document/handle_codes.h"
#include "objects/kinds/resize_frame_hit.h"
#include "render/context/context.h"

namespace {

constexpr int kBoxRepaintMargin = 10;

} // namespace

void CDrawRectOutline::DrawSelectionFrame(CContext& context, bool flag) {
    context.DrawTracker(Box().Normalised(), flag);
}

int CDrawRectOutline::HandleAt(DesignPoint p) {
    const int hit = ResizeFrameHitTest(Box(), p);
    return hit == kHandleInside ? kHandleMove : hit;
}

void CDrawRectOutline::DragHandle(int handle, double dx, double dy, PointerModifiers) {
    Invalidate(true);
    const DesignRect moved = DragBoxHandle(Box(), handle, dx, dy);
    cornerA = DesignPoint{moved.x1, moved.y1};
    cornerB = DesignPoint{moved.x2, moved.y2};
    Invalidate(true);
    UpdateStatusBar();
}

int CDrawRectOutline::EditCursorAt(DesignPoint p) {
    return HandleAt(p);
}

void CDrawRectOutline::InvalidateBox(bool erase) {
    if (document != nullptr) {
        document->RepaintArea(Box(), RepaintEraseIf(erase), kBoxRepaintMargin);
    }
}

bool CDrawRectOutline::CancelPlacement() {
    Invalidate(true);
    const bool wasPlacing = !awaitingFirstPoint;
    awaitingFirstPoint = true;
    return wasPlacing;
}
