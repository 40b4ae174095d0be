// The check of QR codes: whether a phone can read them as printed.
#pragma once

#include "carddata/preflight/check_result.h"
#include "carddata/preflight/preflight_limits.h"

class CDrawingObject;

// A code whose content does not fit its level (it prints as a marker), or
// whose modules print smaller than the limit.
CheckOutcome CheckQrCode(const CDrawingObject& object, const PreflightLimits& limits);
