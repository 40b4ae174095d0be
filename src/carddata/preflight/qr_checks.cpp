/*
 * Flags a QR code whose content overflows its level or whose modules print smaller than the limit;
 * both cases are Errors under one check id.
 */
#include "carddata/preflight/qr_checks.h"

#include "base/services/user_messages.h"
#include "objects/kinds/draw_qr_code.h"

namespace {

constexpr double kUnitsPerMm = 5.0;

} // namespace

CheckOutcome CheckQrCode(const CDrawingObject& object, const PreflightLimits& limits) {
    const auto* code = dynamic_cast<const CDrawQrCode*>(&object);
    if (code == nullptr) {
        return std::nullopt;
    }
    // Over capacity is tested first, so such a code is reported whatever its module size.
    if (code->IsOverCapacity()) {
        return CheckResult{kQrUnreadableCheck, PreflightSeverity::Error, QrOverCapacityMessage()};
    }
    // An empty symbol has no modules to measure, so it passes.
    if (code->Symbol().IsEmpty()) {
        return std::nullopt;
    }
    // There are 5 design units per millimetre, so a module of 1.5 units is 0.3 mm, below the 0.33
    // default: Error. The 1e-9 margin lets a module exactly at the limit pass despite rounding.
    const double millimetres = code->ModuleSize() / kUnitsPerMm;
    if (millimetres >= limits.smallestQrModuleMm - 1e-9) {
        return std::nullopt;
    }
    return CheckResult{kQrUnreadableCheck, PreflightSeverity::Error,
                       SmallQrModuleMessage(millimetres, limits.smallestQrModuleMm)};
}
