// Solid, hatched and hollow brushes.
#pragma once

#include "base/colour/cmyk_colour.h"
#include "base/colour/screen_colour.h"

#include <QBrush>

#include <optional>

// The six hatch styles; a fill style's index 1 to 6 selects them in this order.
enum class HatchStyle {
    Horizontal = 0,
    Vertical = 1,
    ForwardDiagonal = 2,
    BackwardDiagonal = 3,
    Cross = 4,
    DiagonalCross = 5,
};

class Brush {
public:
    static Brush Solid(ScreenColour colour);
    static Brush Hatch(HatchStyle style, ScreenColour colour);
    static Brush Hollow();

    // Hatches keep an 8 x 8 pixel pattern at every zoom; the background of
    // the pattern is filled (opaque mode) or left alone (transparent mode).
    QBrush QtBrush(bool opaqueBackground, ScreenColour background) const;

    // The design's inks of the colour, for targets that print them.
    Brush& WithInks(CmykColour inks);
    // For targets that print inks: solid in the inks when the brush has
    // them, hatches as the painter's own line patterns that the target draws
    // at its own resolution; the background of a hatch stays uncovered.
    QBrush InkBrush() const;

private:
    Brush(Qt::BrushStyle style, bool isHatch, HatchStyle hatch, ScreenColour colour);

    Qt::BrushStyle style_;
    bool isHatch_;
    HatchStyle hatch_;
    ScreenColour colour_;
    std::optional<CmykColour> inks_;
};

// Whether the hatch pattern covers pixel (x, y) of its 8 x 8 cell.
bool HatchCovers(HatchStyle style, int x, int y);
