// The checks of inks and lines: how much ink a colour lays down and how
// thin a line prints.
#pragma once

#include "carddata/preflight/check_result.h"
#include "carddata/preflight/preflight_limits.h"

class CDrawingObject;

// A line, or the outline of a shape, thinner than the limit; a line of
// thickness 0 prints as the thinnest line the device has.
CheckOutcome CheckHairline(const CDrawingObject& object, const PreflightLimits& limits);

// A fill, text or code colour whose four inks add up to more than the limit.
CheckOutcome CheckTotalInk(const CDrawingObject& object, const PreflightLimits& limits);
