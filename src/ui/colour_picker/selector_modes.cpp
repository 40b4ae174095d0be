/*
 * Maps a colour to and from the integer positions of the picker's slider and field in each of six
 * modes, and gives each mode's position ranges and key steps. The red, green and blue modes use
 * the colour's bytes as they are. The hue, saturation and value modes go through RgbToHsv and
 * HsvToRgb, scaling hue to tenths of a degree and the two fractions to thousandths. PositionsOf
 * and ColourAt place the components on slider, x and y in the same way, so one undoes the other up
 * to the rounding of the conversion.
 */
#include "ui/colour_picker/selector_modes.h"

#include "ui/colour_picker/hsv_colour.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHueMax = 3599;
constexpr int kFractionMax = 1000;

// Rounds up, then clamps: 120.04 degrees gives 1201, 359.96 gives 3600 and so 3599, and a negative
// hue gives 0.
int Tenths(double degrees) {
    return std::clamp(static_cast<int>(std::ceil(degrees * 10.0)), 0, kHueMax);
}

int Thousandths(double fraction) {
    return std::clamp(static_cast<int>(std::ceil(fraction * 1000.0)), 0, kFractionMax);
}

} // namespace

bool IsHsvMode(SelectorMode mode) {
    return mode == SelectorMode::kHue || mode == SelectorMode::kSaturation ||
           mode == SelectorMode::kValue;
}

SelectorScales ScalesOf(SelectorMode mode) {
    switch (mode) {
    case SelectorMode::kHue:
        // In HSV modes an arrow step of 10 is one degree or 0.01, and a page step of 100 is ten
        // degrees or 0.1.
        return {kHueMax, kFractionMax, kFractionMax, 10, 100};
    case SelectorMode::kSaturation:
        return {kFractionMax, kHueMax, kFractionMax, 10, 100};
    case SelectorMode::kValue:
        return {kFractionMax, kHueMax, kFractionMax, 10, 100};
    default:
        return {255, 255, 255, 1, 10};
    }
}

SelectorPositions PositionsOf(SelectorMode mode, ScreenColour colour) {
    const int r = RedOf(colour);
    const int g = GreenOf(colour);
    const int b = BlueOf(colour);
    const HsvColour hsv = RgbToHsv(colour);
    switch (mode) {
    case SelectorMode::kRed:
        return {r, b, g};
    case SelectorMode::kGreen:
        return {g, b, r};
    case SelectorMode::kBlue:
        return {b, r, g};
    case SelectorMode::kHue:
        return {Tenths(hsv.hue), Thousandths(hsv.saturation), Thousandths(hsv.value)};
    case SelectorMode::kSaturation:
        return {Thousandths(hsv.saturation), Tenths(hsv.hue), Thousandths(hsv.value)};
    case SelectorMode::kValue:
        return {Thousandths(hsv.value), Tenths(hsv.hue), Thousandths(hsv.saturation)};
    }
    // A value outside the six modes gives all three positions 0.
    return {};
}

ScreenColour ColourAt(SelectorMode mode, const SelectorPositions& p) {
    switch (mode) {
    case SelectorMode::kRed:
        return MakeScreenColour(p.slider, p.y, p.x);
    case SelectorMode::kGreen:
        return MakeScreenColour(p.y, p.slider, p.x);
    case SelectorMode::kBlue:
        return MakeScreenColour(p.x, p.y, p.slider);
    case SelectorMode::kHue:
        return HsvToRgb({p.slider / 10.0, p.x / 1000.0, p.y / 1000.0});
    case SelectorMode::kSaturation:
        return HsvToRgb({p.x / 10.0, p.slider / 1000.0, p.y / 1000.0});
    case SelectorMode::kValue:
        return HsvToRgb({p.x / 10.0, p.y / 1000.0, p.slider / 1000.0});
    }
    return ScreenColour();
}
