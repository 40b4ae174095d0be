#pragma once

#include "model/document/design_geometry.h"

#include <optional>

// One straight segment in design units, with the geometry that hit testing
// of lines, shapes and polygons is built on.
class CLineUtils {
public:
    struct Nearest {
        double distance = 0.0;
        DesignPoint point;
    };

    CLineUtils(double startX, double startY, double endX, double endY)
        : x1(startX), y1(startY), x2(endX), y2(endY) {}
    CLineUtils(DesignPoint start, DesignPoint end) : CLineUtils(start.x, start.y, end.x, end.y) {}

    // The point of the segment nearest to (px, py) and its distance.
    Nearest nearest(double px, double py) const;
    // Whether any part of the segment lies in the box (bounds included). A
    // box that is a single point is touched within 0.01 units.
    bool touchesBox(const DesignRect& box) const;
    // Distance from the start to the point over the segment's length, for a
    // point within 0.01 units of a segment of some length.
    std::optional<double> ratio(double px, double py) const;

private:
    double x1;
    double y1;
    double x2;
    double y2;
};
