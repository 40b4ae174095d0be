/*
 * Turns solid, hatched and hollow brush descriptions into painter brushes. For screen targets,
 * QtBrush paints a hatch into an 8 x 8 image cell and sets ink pixels wherever HatchCovers marks
 * the pattern. That cell is filled with the background colour in opaque mode and left transparent
 * otherwise. For ink-printing targets, InkBrush uses the inks set by WithInks when there are any,
 * and maps hatches to the painter's built-in line patterns instead of an image.
 */
#include "base/graphics/brush.h"

#include "base/graphics/ink_paint_engine.h"
#include "base/graphics/qt_colour.h"

#include <QImage>

namespace {

constexpr int kHatchSize = 8;

} // namespace

// Cell coordinates run 0 to 7; for example pixel (3, 4) lies on the forward diagonal because 3 + 4
// = 7, but not on the backward one because 3 differs from 4.
bool HatchCovers(HatchStyle style, int x, int y) {
    const bool horizontal = y == 0;
    const bool vertical = x == 0;
    const bool backward = x == y;                 // "\": top left to bottom right
    const bool forward = x + y == kHatchSize - 1; // "/": bottom left to top right
    switch (style) {
    case HatchStyle::Horizontal:
        return horizontal;
    case HatchStyle::Vertical:
        return vertical;
    case HatchStyle::ForwardDiagonal:
        return forward;
    case HatchStyle::BackwardDiagonal:
        return backward;
    case HatchStyle::Cross:
        return horizontal || vertical;
    case HatchStyle::DiagonalCross:
        return forward || backward;
    }
    // Reached only by a value outside the six listed styles, which covers nothing.
    return false;
}

Brush::Brush(Qt::BrushStyle style, bool isHatch, HatchStyle hatch, ScreenColour colour)
    : style_(style), isHatch_(isHatch), hatch_(hatch), colour_(colour) {}

Brush Brush::Solid(ScreenColour colour) {
    return Brush(Qt::SolidPattern, false, HatchStyle::Horizontal, colour);
}

Brush Brush::Hatch(HatchStyle style, ScreenColour colour) {
    return Brush(Qt::TexturePattern, true, style, colour);
}

Brush Brush::Hollow() {
    return Brush(Qt::NoBrush, false, HatchStyle::Horizontal, ScreenColour());
}

QBrush Brush::QtBrush(bool opaqueBackground, ScreenColour background) const {
    if (!isHatch_) {
        return style_ == Qt::NoBrush ? QBrush(Qt::NoBrush) : QBrush(ToQColor(colour_));
    }
    // The image becomes the brush texture, so the pattern repeats every 8 device pixels from the
    // brush origin instead of scaling with the drawing.
    QImage cell(kHatchSize, kHatchSize, QImage::Format_ARGB32_Premultiplied);
    cell.fill(opaqueBackground ? ToQColor(background) : QColor(Qt::transparent));
    const QRgb ink = ToQColor(colour_).rgb();
    for (int y = 0; y < kHatchSize; ++y) {
        for (int x = 0; x < kHatchSize; ++x) {
            if (HatchCovers(hatch_, x, y)) {
                cell.setPixel(x, y, ink);
            }
        }
    }
    return QBrush(cell);
}

Brush& Brush::WithInks(CmykColour inks) {
    inks_ = inks;
    return *this;
}

QBrush Brush::InkBrush() const {
    // A hollow brush stays empty even when inks were attached.
    if (style_ == Qt::NoBrush) {
        return QBrush(Qt::NoBrush);
    }
    // The screen colour is used whenever WithInks was never called.
    const QColor colour = inks_ ? InkColour(*inks_) : ToQColor(colour_);
    if (!isHatch_) {
        return QBrush(colour);
    }
    // The enum's values 0 to 5 index this table, so its order must follow HatchStyle; Qt's
    // BDiagPattern draws the "/" lines that ForwardDiagonal means.
    static constexpr Qt::BrushStyle kPatterns[] = {Qt::HorPattern,   Qt::VerPattern,
                                                   Qt::BDiagPattern, Qt::FDiagPattern,
                                                   Qt::CrossPattern, Qt::DiagCrossPattern};
    return QBrush(colour, kPatterns[static_cast<int>(hatch_)]);
}
