/*
 * Maps design coordinates to device pixels and back, and sets up the temporary origin and
 * orientation for drawing a placed symbol. ToDevice applies the mirror first, then the quarter
 * turn, then the multipliers, origin, scale and pixel offset, and rounds through ToPixel. ToDesign
 * undoes only the scale and the origin. BeginPlacement and EndPlacement go in pairs: the first
 * shifts the origin and sets the orientation, returning the old origin for the second to restore.
 */
#include "model/document/design_transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr int kQuarterTurnMask = 3;
constexpr int kMirrorBit = 4;

// Far beyond any device; keeps the conversion to int defined for wild values.
constexpr double kPixelLimit = 1 << 30;

// NaN gives 0. Other values get 0.5 added, are clamped to plus or minus 2^30 and are truncated
// toward zero: 2.5 becomes 3, and -2.4 becomes -1.
int ToPixel(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(value + 0.5, -kPixelLimit, kPixelLimit));
}

} // namespace

QPoint DesignTransform::ToDevice(double x, double y) const {
    if ((orientation & kMirrorBit) != 0) {
        x = -x;
    }
    // With quarter turn 3, the point (2,5) becomes (-5,2). With orientation 5 (mirror plus turn
    // 1), it becomes (-2,-5).
    switch (orientation & kQuarterTurnMask) {
    case 1:
        y = -y;
        break;
    case 2:
        std::swap(x, y);
        break;
    case 3: {
        const double turnedX = -y;
        y = x;
        x = turnedX;
        break;
    }
    default:
        break;
    }
    // For example, with scale 2, origin (-1,-1), multipliers 1 and no pixel offset, the design
    // point (3,4) maps to (8,10).
    return {ToPixel(scale * (xMultiplier * x - origin.x) + pixelOffsetX),
            ToPixel(scale * (yMultiplier * y - origin.y) + pixelOffsetY)};
}

DeviceRect DesignTransform::ToDevice(const DesignRect& rect) const {
    const QPoint a = ToDevice(rect.x1, rect.y1);
    const QPoint b = ToDevice(rect.x2, rect.y2);
    return {a.x(), a.y(), b.x(), b.y()};
}

// With scale 2 and origin (-1,-1), the pixel (8,10) comes back as (3,4).
DesignPoint DesignTransform::ToDesign(int px, int py) const {
    return {px / scale + origin.x, py / scale + origin.y};
}

// For example, left (2) under orientation 5 is mirrored to right (3), and row 3, column 1 gives 3.
int DesignTransform::MapDirection(int direction) const {
    // Rows by direction (0 up, 1 down, 2 left, 3 right), columns by quarter turn.
    static constexpr std::array<std::array<int, 4>, 4> kTable{{
        {0, 1, 2, 3},
        {1, 0, 3, 2},
        {2, 2, 0, 0},
        {3, 3, 1, 1},
    }};
    if (direction < 0 || direction > 3) {
        return direction;
    }
    if ((orientation & kMirrorBit) != 0 && direction >= 2) {
        direction = direction == 2 ? 3 : 2;
    }
    return kTable[static_cast<std::size_t>(direction)]
                 [static_cast<std::size_t>(orientation & kQuarterTurnMask)];
}

// The position is subtracted because ToDevice subtracts the origin. With origin (0,0), position
// (10,20), extent (30,40) and orientation 1, the origin becomes (-10,-60).
DesignPoint DesignTransform::BeginPlacement(DesignPoint position, DesignPoint extent,
                                            int placementOrientation) {
    const DesignPoint previous = origin;
    origin.x -= position.x;
    origin.y -= position.y;
    orientation = placementOrientation;
    const int quarterTurn = orientation & kQuarterTurnMask;
    if (quarterTurn == 1) {
        origin.y -= extent.y;
    } else if (quarterTurn == 3) {
        origin.x -= extent.y;
    }
    if ((orientation & kMirrorBit) != 0) {
        if (quarterTurn < 2) {
            origin.x -= extent.x;
        } else {
            origin.y -= extent.x;
        }
    }
    return previous;
}

// The orientation goes back to 0, not to the value it had before BeginPlacement; only the origin
// is saved.
void DesignTransform::EndPlacement(DesignPoint previousOrigin) {
    origin = previousOrigin;
    orientation = 0;
}

// For quarter turns 2 and 3, ToDevice exchanges the axes, so the scales are swapped as well: sx 2
// and sy 3 under turn 2 give xMultiplier 3. The mirror bit plays no part here.
void DesignTransform::SetAxisScale(int placementOrientation, double sx, double sy) {
    if ((placementOrientation & kQuarterTurnMask) >= 2) {
        std::swap(sx, sy);
    }
    xMultiplier = sx;
    yMultiplier = sy;
}
