/*
 * Draws two overlapping card-face outlines over the page, but only when the card shows its design
 * rulers. DrawDesignFrame selects a one-pixel black pen and reads the page size. DrawFace then
 * traces each face as an outer rectangle, an inner rectangle kInnerMargin inside it, and four
 * diagonal ticks that join their corners.
 */
#include "render/context/design_frame.h"

#include "model/document/card_document.h"
#include "render/context/context.h"

namespace {

// The two faces of a card sheet overlap the middle of the page by this much.
constexpr double kFaceInset = 500.0;
// The inner line lies 1 mm inside the outline.
constexpr double kInnerMargin = 5.0;

void DrawFace(CContext& context, double left, double right, double height) {
    context.MoveTo(left, 0);
    context.LineTo(right, 0);
    context.LineTo(right, height);
    context.LineTo(left, height);
    context.LineTo(left, 0);

    const double m = kInnerMargin;
    context.MoveTo(left + m, m);
    context.LineTo(right - m, m);
    context.LineTo(right - m, height - m);
    context.LineTo(left + m, height - m);
    context.LineTo(left + m, m);

    context.MoveTo(left, 0);
    context.LineTo(left + m, m);
    context.MoveTo(right, height);
    context.LineTo(right - m, height - m);
    context.MoveTo(right, 0);
    context.LineTo(right - m, m);
    context.MoveTo(left, height);
    context.LineTo(left + m, height - m);
}

} // namespace

void DrawDesignFrame(const COrvikDoc& card, CContext& context) {
    if (!card.details.showDesignRulers) {
        return;
    }
    const double width = card.details.pageWidth;
    const double height = card.details.pageHeight;
    context.SelectPen(0, 1, ScreenColour());
    // On a page 2000 units wide, this face spans 0 to 1500 and the next spans 500 to 2000, so the
    // two share the middle 1000.
    DrawFace(context, 0, width - kFaceInset, height);
    DrawFace(context, kFaceInset, width, height);
}
