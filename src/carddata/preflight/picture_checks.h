// The checks of pictures: their resolution as placed and their colours.
#pragma once

#include "carddata/preflight/check_result.h"
#include "carddata/preflight/preflight_limits.h"

class CDrawingObject;

// A picture whose pixels over its box give fewer dots per inch, either way,
// than the limits ask; a metafile has no pixels to count.
CheckOutcome CheckPictureResolution(const CDrawingObject& object, const PreflightLimits& limits);

// A picture not in CMYK, which the press profile converts.
CheckOutcome CheckRgbPicture(const CDrawingObject& object);
