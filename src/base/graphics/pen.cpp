/*
 * Builds QPens with round caps and joins from pixel widths and screen colours, optionally dashed,
 * and keeps the design's inks beside them so that InkPen can swap in the ink colour.
 */
#include "base/graphics/pen.h"

#include "base/graphics/ink_paint_engine.h"
#include "base/graphics/qt_colour.h"

#include <QList>

#include <algorithm>
#include <numeric>

namespace {

QPen RoundPen(int widthPixels, ScreenColour colour) {
    QPen pen(ToQColor(colour));
    // A width of 0 or below becomes 1, so the dash scaling below never divides by zero.
    pen.setWidth(std::max(1, widthPixels));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

} // namespace

Pen::Pen(PenKind kind, int widthPixels, ScreenColour colour)
    : pen_(kind == PenKind::Null ? QPen(Qt::NoPen) : RoundPen(widthPixels, colour)) {}

Pen::Pen(int widthPixels, ScreenColour colour, const std::vector<int>& dashPixels)
    : pen_(RoundPen(widthPixels, colour)) {
    const long total =
        std::accumulate(dashPixels.begin(), dashPixels.end(), 0L,
                        [](long sum, int length) { return sum + std::max(0, length); });
    // Negative lengths count as 0; when the lengths total 0 the pen stays solid.
    if (total <= 0) {
        return;
    }
    // The painter counts dash lengths in pen widths and wants dash-gap pairs;
    // an odd pattern repeats with dashes and gaps swapped, so it is doubled.
    const double width = pen_.widthF();
    QList<qreal> pattern;
    // Example: width 2 and lengths {6,2,4} give the pattern {3,1,2,3,1,2}.
    const int repeats = dashPixels.size() % 2 == 0 ? 1 : 2;
    for (int round = 0; round < repeats; ++round) {
        for (const int length : dashPixels) {
            pattern.append(std::max(0, length) / width);
        }
    }
    pen_.setDashPattern(pattern);
}

Pen& Pen::WithInks(CmykColour inks) {
    inks_ = inks;
    return *this;
}

QPen Pen::InkPen() const {
    QPen pen = pen_;
    if (inks_) {
        pen.setColor(InkColour(*inks_));
    }
    return pen;
}
