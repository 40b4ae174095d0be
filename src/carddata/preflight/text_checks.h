// The checks of texts: their printed size, their faces and the personal
// information they should carry.
#pragma once

#include "carddata/preflight/check_result.h"
#include "carddata/preflight/preflight_limits.h"

class CDrawingObject;

// A text whose font, as drawn (stretching changes the font itself), is
// smaller than the limit.
CheckOutcome CheckTextSize(const CDrawingObject& object, const PreflightLimits& limits);

// A text whose face is neither installed, mapped nor embedded in the design,
// so that another face draws it.
CheckOutcome CheckMissingFont(const CDrawingObject& object);

// A text field of personal information that holds nothing but, at most,
// its label.
CheckOutcome CheckEmptyField(const CDrawingObject& object);
