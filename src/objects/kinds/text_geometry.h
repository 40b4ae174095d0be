#pragma once

#include "model/document/design_geometry.h"
#include "model/document/turn_direction.h"

// Text directions of a single-line text.
inline constexpr int kTextUp = 0;      // turned a quarter turn, reading bottom to top
inline constexpr int kTextDown = 1;    // turned the other way
inline constexpr int kTextLeft = 2;    // horizontal, drawn right to left of the anchor
inline constexpr int kTextRight = 3;   // normal horizontal text
inline constexpr int kTextStacked = 4; // upright characters one below the other

// Turned texts lie along y; the others along x.
constexpr bool IsVerticalDirection(int direction) {
    return direction < kTextLeft;
}

// The far corner of a text's box from its anchor. extent is the (width,
// height) of the whole text in design units as the measuring font gives it,
// characters its length and spacing the extra advance after each character;
// stacked text takes columnWidth as the width of its column.
DesignPoint TextFarCorner(DesignPoint anchor, int direction, DesignPoint extent, int characters,
                          double spacing, double columnWidth);

// The box corners after a quarter turn or mirror of a text, re-anchored so
// that the anchor stays the bottom corner where the new direction starts.
struct TurnedTextBox {
    DesignPoint anchor;
    DesignPoint farCorner;
};
TurnedTextBox ReanchorTurnedText(DesignPoint first, DesignPoint second, int newDirection);

// The direction after Turn with the given code: a mirror keeps it, a quarter
// turn makes turned text horizontal and everything else turned.
int TurnedTextDirection(int direction, TurnDirection turnCode);
