/*
 * Computes box geometry for single-line text: the far corner from the anchor in each direction,
 * the re-anchored corners after a turn, and the direction the turn produces.
 */
#include "objects/kinds/text_geometry.h"

#include "model/document/kind_codes.h"

#include <algorithm>

DesignPoint TextFarCorner(DesignPoint anchor, int direction, DesignPoint extent, int characters,
                          double spacing, double columnWidth) {
    // Spacing follows every character but the last: 5 characters give 4 gaps, and zero characters
    // give none.
    const double gaps = characters > 0 ? characters - 1 : 0;
    // Example: anchor (0, 0) with 3 characters of height 2 and spacing 1 gives the far corner
    // (columnWidth, −3·2 − 2·1) = (columnWidth, −8).
    if (direction == kTextStacked) {
        return DesignPoint{anchor.x + columnWidth,
                           anchor.y - characters * extent.y - gaps * spacing};
    }
    const double length = extent.x + gaps * spacing;
    // Turned text runs down y from the anchor, and its height extends to the left along x.
    if (IsVerticalDirection(direction)) {
        return DesignPoint{anchor.x - extent.y, anchor.y - length};
    }
    return DesignPoint{anchor.x + length, anchor.y - extent.y};
}

TurnedTextBox ReanchorTurnedText(DesignPoint first, DesignPoint second, int newDirection) {
    const double smallX = std::min(first.x, second.x);
    const double largeX = std::max(first.x, second.x);
    const double smallY = std::min(first.y, second.y);
    const double largeY = std::max(first.y, second.y);
    if (IsVerticalDirection(newDirection)) {
        // Vertical text is anchored at the larger x and larger y; horizontal text at the smaller x
        // and larger y.
        return TurnedTextBox{DesignPoint{largeX, largeY}, DesignPoint{smallX, smallY}};
    }
    return TurnedTextBox{DesignPoint{smallX, largeY}, DesignPoint{largeX, smallY}};
}

int TurnedTextDirection(int direction, TurnDirection turnCode) {
    if (turnCode == TurnDirection::kMirror) {
        return direction;
    }
    // Any code other than a mirror swaps the orientation: turned text becomes kTextRight, and
    // every other direction, stacked and left included, becomes kTextUp.
    return IsVerticalDirection(direction) ? kTextRight : kTextUp;
}
