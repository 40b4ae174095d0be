/*
 * Works out the scale and ticks of a ruler bar. RulerStepsFor picks the spacing between ticks in
 * tenths of a design unit, widening it until the ticks lie far enough apart at the zoom.
 * RulerTicks walks that spacing across the visible length from the origin and turns each step into
 * a pixel, a tick length and a label.
 */
#include "ui/view/ruler_scale.h"

#include "model/document/card_options.h"

#include <cstdint>

namespace {

// Ticks are at least this many pixels apart.
constexpr double kMinimumTickPixels = 25.0;
constexpr int kLongTickPixels = 10;
constexpr int kShortTickPixels = 5;

} // namespace

RulerSteps RulerStepsFor(double scale, int units) {
    RulerSteps steps;
    steps.unitTenths = static_cast<int>(DesignUnitsPerUnit(units) * 10.0);
    // An inch is marked in tenths.
    steps.minorTenths = units == kUnitsInches ? steps.unitTenths / 10 : steps.unitTenths;
    // Example: inches give unitTenths 1270 and minorTenths 127; at scale 0.1 that is 12.7 pixels,
    // so the step doubles to 254 (25.4 pixels). The minorTenths > 0 test keeps a zero step from
    // looping forever.
    while (scale * steps.minorTenths < kMinimumTickPixels && steps.minorTenths > 0) {
        steps.minorTenths *= 2;
    }
    return steps;
}

std::vector<RulerTick> RulerTicks(const DesignTransform& transform, int units, bool horizontal,
                                  int viewLength) {
    std::vector<RulerTick> ticks;
    // This also rejects a NaN scale; an empty list draws no ticks.
    if (!(transform.scale > 0.0) || viewLength <= 0) {
        return ticks;
    }
    const RulerSteps steps = RulerStepsFor(transform.scale, units);
    const std::int64_t step = steps.minorTenths;
    const double viewDesignLength = viewLength / transform.scale;
    const double origin = horizontal ? transform.origin.x : transform.origin.y;
    std::int64_t first = 10 * static_cast<std::int64_t>(origin);
    // Rounds toward zero to a multiple of step: origin 33.7 with step 50 gives 330, then 300.
    first -= first % step;
    const double end = static_cast<double>(first) + 10.0 * viewDesignLength;
    for (std::int64_t g = first; static_cast<double>(g) < end; g += step) {
        const auto designUnits = static_cast<double>(g / 10);
        RulerTick tick;
        tick.pixel = horizontal ? transform.ToDevice(designUnits, 0.0).x()
                                : transform.ToDevice(0.0, designUnits).y();
        // Every fifth step is long and every tenth is labelled with whole units: g 2540 with
        // unitTenths 1270 is labelled 2.
        tick.length = g % (5 * step) == 0 ? kLongTickPixels : kShortTickPixels;
        tick.labelled = g % (10 * step) == 0;
        tick.label = static_cast<int>(g / steps.unitTenths);
        ticks.push_back(tick);
    }
    return ticks;
}
