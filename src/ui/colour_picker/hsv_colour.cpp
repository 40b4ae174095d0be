/*
 * Converts between screen colours and HSV, with hue in degrees and saturation and value from 0 to
 * 1.
 */
#include "ui/colour_picker/hsv_colour.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds 255 × c to the nearest byte, with halves going down: c = 0.5 gives ceil(127.0) = 127, and
// c = 1 gives ceil(254.5) = 255.
int ComponentByte(double c) {
    return static_cast<int>(std::ceil(255.0 * c - 0.5));
}

} // namespace

ScreenColour HsvToRgb(const HsvColour& hsv) {
    const double s = hsv.saturation;
    const double v = hsv.value;
    double h = hsv.hue;
    // Input out of range gives a default-constructed colour.
    if (s < 0.0 || s > 1.0 || v < 0.0 || v > 1.0 || h < 0.0 || h > 360.0) {
        return ScreenColour();
    }
    if (s == 0.0) {
        return MakeScreenColour(ComponentByte(v), ComponentByte(v), ComponentByte(v));
    }
    // A hue of 360 is the same as 0, and this keeps the sector index within 0 to 5.
    if (h == 360.0) {
        h = 0.0;
    }
    const double sector = h / 60.0;
    const int i = static_cast<int>(std::floor(sector));
    const double f = sector - i;
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    double r = v;
    double g = t;
    double b = p;
    switch (i) {
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    case 5:
        r = v, g = p, b = q;
        break;
    default:
        break;
    }
    return MakeScreenColour(ComponentByte(r), ComponentByte(g), ComponentByte(b));
}

HsvColour RgbToHsv(ScreenColour rgb) {
    const double r = RedOf(rgb) / 255.0;
    const double g = GreenOf(rgb) / 255.0;
    const double b = BlueOf(rgb) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    HsvColour hsv;
    hsv.value = max;
    // Black and greys return early, keeping HsvColour's defaults for the fields not set.
    if (max == 0.0) {
        return hsv;
    }
    const double delta = max - min;
    hsv.saturation = delta / max;
    if (hsv.saturation == 0.0) {
        return hsv;
    }
    double hue = 0.0;
    // Pure blue (0, 0, 1) gives 0 / 1 + 4 = 4, then 240 degrees. Reds with more blue than green
    // come out negative: (1, 0, 0.5) gives -30, which is raised to 330.
    if (r == max) {
        hue = (g - b) / delta;
    } else if (g == max) {
        hue = (b - r) / delta + 2.0;
    } else {
        hue = (r - g) / delta + 4.0;
    }
    hue *= 60.0;
    if (hue < 0.0) {
        hue += 360.0;
    }
    hsv.hue = hue;
    return hsv;
}
