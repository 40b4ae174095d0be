/*
 * Draws the band as a hollow rectangle outlined by a dashed pen of width 1 in ScreenColour.
 */
#include "editing/tools/band.h"

#include "render/context/context.h"

namespace {

constexpr int kBandPenStyle = 2; // dashed

} // namespace

void DrawBand(CContext& context, const DesignRect& band) {
    context.SelectHollowBrush();
    context.SelectPen(kBandPenStyle, 1, ScreenColour());
    context.Rectangle(band);
}
