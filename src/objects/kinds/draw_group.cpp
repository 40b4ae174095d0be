/*
 * The card's side of a group. The selection frame is drawn around the member box after recomputing
 * it, and handles come from the shared resize-frame hit test, with the interior standing for
 * moving the whole group.
 */
#include "objects/kinds/draw_group.h"

#include "model/document/handle_codes.h"
#include "objects/kinds/resize_frame_hit.h"
#include "render/context/context.h"

namespace {

constexpr double kSelectionFrameGrowth = 2.0;

} // namespace

CDrawGroup::CDrawGroup(COrvikDoc* owningCard) : CDrawGroupBase(owningCard) {}

void CDrawGroup::DrawSelectionFrame(CContext& context, FrameLine line) {
    // Recomputing first makes the frame follow members that have changed since the box was last
    // computed.
    RecomputeBox();
    DesignRect frame = Box().Normalised();
    frame.Inflate(kSelectionFrameGrowth, kSelectionFrameGrowth, kSelectionFrameGrowth,
                  kSelectionFrameGrowth);
    context.DrawTracker(frame, line);
}

HandleCode CDrawGroup::HandleAt(DesignPoint p) const {
    const HandleCode hit = ResizeFrameHitTest(Box(), p);
    // Every other hit, handle or none, is passed on unchanged.
    return hit == HandleCode::kInside ? HandleCode::kMove : hit;
}

HandleCode CDrawGroup::EditCursorAt(DesignPoint p) const {
    return HandleAt(p);
}

std::unique_ptr<CDrawingObject> CDrawGroup::Clone() const {
    return std::make_unique<CDrawGroup>(*this);
}
