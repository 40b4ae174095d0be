#pragma once

#include "model/document/design_geometry.h"

struct CardGrid;

// A coordinate rounded to the nearest multiple of the grid step (spacing in
// tenths of a unit), an exact half rounding down; unchanged when snapping is
// off or the spacing is 0.
double SnapToGrid(double value, const CardGrid& grid);
DesignPoint SnapToGrid(DesignPoint point, const CardGrid& grid);
