// The six modes of the colour field and slider: the slider controls one
// component and the other two span the field. Positions are integers on the
// scales of their components.
#pragma once

#include "base/colour/screen_colour.h"

enum class SelectorMode {
    kRed = 128,
    kGreen = 129,
    kBlue = 130,
    kHue = 131,
    kSaturation = 132,
    kValue = 133,
};

struct SelectorPositions {
    int slider = 0;
    int x = 0;
    int y = 0;
};

struct SelectorScales {
    int sliderMax = 255;
    int xMax = 255;
    int yMax = 255;
    int lineStep = 1; // arrow keys on the slider
    int pageStep = 10;
};

bool IsHsvMode(SelectorMode mode);
SelectorScales ScalesOf(SelectorMode mode);
// Where a colour lies in a mode; each position clamped to its scale.
SelectorPositions PositionsOf(SelectorMode mode, ScreenColour colour);
ScreenColour ColourAt(SelectorMode mode, const SelectorPositions& positions);
