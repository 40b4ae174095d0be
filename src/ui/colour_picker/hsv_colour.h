// The hexcone model between screen colours and hue, saturation and value.
#pragma once

#include "base/colour/screen_colour.h"

struct HsvColour {
    double hue = 0.0;        // degrees, 0..360
    double saturation = 0.0; // 0..1
    double value = 0.0;      // 0..1
};

// Black when saturation or value lies outside 0..1 or the hue outside
// 0..360; a hue of 360 counts as 0. Each component becomes the byte
// ceil(255 c - 0.5).
ScreenColour HsvToRgb(const HsvColour& hsv);
HsvColour RgbToHsv(ScreenColour rgb);
