#pragma once

#include "model/document/design_transform.h"

#include <vector>

// The scale of a ruler bar. Positions are counted in tenths of a design unit
// so that a tenth of an inch (12.7 units) is a whole step.
struct RulerSteps {
    int unitTenths = 0;  // tenths of a design unit in one unit: 50 mm, 1270 inch, 10 otherwise
    int minorTenths = 0; // between two ticks, doubled until they lie 25 pixels apart
};
RulerSteps RulerStepsFor(double scale, int units);

// One tick of a bar: its pixel along the bar, its length in pixels (10 every
// fifth step, else 5) and, every tenth step, the whole units to label it with.
struct RulerTick {
    int pixel = 0;
    int length = 0;
    bool labelled = false;
    int label = 0;
};

// The ticks across a bar that shows viewLength pixels of the view along x
// (horizontal) or y, starting at the step at or before the transform's origin
// (rounded toward zero). Pixels are the view's.
std::vector<RulerTick> RulerTicks(const DesignTransform& transform, int units, bool horizontal,
                                  int viewLength);
