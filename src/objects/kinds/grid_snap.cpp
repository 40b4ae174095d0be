/*
 * Rounds to the nearest grid multiple, working in tenths.
 */
#include "objects/kinds/grid_snap.h"

#include "model/document/card_document.h"

#include <cmath>

double SnapToGrid(double value, const CardGrid& grid) {
    const double g = grid.spacing;
    if (!grid.snap || g == 0.0) {
        return value;
    }
    // With spacing 5, 1.27 becomes 12.7, floors to 10, then rounds up to 15, giving 1.5.
    const double tenths = value * 10.0;
    double snapped = std::floor(tenths / g) * g;
    if (2.0 * (tenths - snapped) > g) {
        snapped += g;
    }
    return snapped / 10.0;
}

DesignPoint SnapToGrid(DesignPoint point, const CardGrid& grid) {
    return DesignPoint{SnapToGrid(point.x, grid), SnapToGrid(point.y, grid)};
}
