// Geometric pens: a width in pixels, round caps and joins, and a style.
#pragma once

#include "base/colour/cmyk_colour.h"
#include "base/colour/screen_colour.h"

#include <QPen>

#include <optional>
#include <vector>

enum class PenKind { Solid, Null, UserDash };

class Pen {
public:
    // A solid or null pen; a width of 0 draws one pixel wide.
    Pen(PenKind kind, int widthPixels, ScreenColour colour);
    // A dashed pen: dash and gap lengths in pixels, alternating, starting
    // with a dash. A pattern without any length draws solid.
    Pen(int widthPixels, ScreenColour colour, const std::vector<int>& dashPixels);

    const QPen& QtPen() const { return pen_; }

    // The design's inks of the colour, for targets that print them.
    Pen& WithInks(CmykColour inks);
    // The pen in the design's inks when it has them, else as QtPen.
    QPen InkPen() const;

private:
    QPen pen_;
    std::optional<CmykColour> inks_;
};
