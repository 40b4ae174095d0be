#include "objects/kinds/draw_group.h"

#include "model/document/handle_codes.h"
#include "objects/kinds/resize_frame_hit.h"
#include "render/context/context.h"

namespace {

constexpr double kSelectionFrameGrowth = 2.0;

} // namespace

CDrawGroup::CDrawGroup(COrvikDoc* owningCard) : CDrawGroupBase(owningCard) {}

void CDrawGroup::DrawSelectionFrame(CContext& context, bool flag) {
    RecomputeBox();
    DesignRect frame = Box().Normalised();
    frame.Inflate(kSelectionFrameGrowth, kSelectionFrameGrowth, kSelectionFrameGrowth,
                  kSelectionFrameGrowth);
    context.DrawTracker(frame, flag);
}

int CDrawGroup::HandleAt(DesignPoint p) {
    const int hit = ResizeFrameHitTest(Box(), p);
    return hit == kHandleInside ? kHandleMove : hit;
}

int CDrawGroup::EditCursorAt(DesignPoint p) {
    return HandleAt(p);
}

std::unique_ptr<CDrawingObject> CDrawGroup::Duplicate(bool add) {
    return DeliverCopy(std::make_unique<CDrawGroup>(*this), add);
}
