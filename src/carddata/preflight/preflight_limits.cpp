/*
 * Builds the limits from the settings. Each getter's value is used when it has one, and the
 * in-class default is used when it does not.
 */
#include "carddata/preflight/preflight_limits.h"

#include "base/services/registry.h"

PreflightLimits PreflightLimitsFromSettings(const COrvikRegistry& settings) {
    // builtIn holds the defaults from the declaration, such as a safeZoneMm of 3.0 when that
    // setting is absent. The designated initializers below must keep the fields' declaration
    // order.
    const PreflightLimits builtIn;
    return {
        .errorPpi = settings.GetPreflightErrorPpi().value_or(builtIn.errorPpi),
        .warningPpi = settings.GetPreflightWarningPpi().value_or(builtIn.warningPpi),
        .smallestTextPt = settings.GetPreflightSmallestTextPt().value_or(builtIn.smallestTextPt),
        .thinnestLineMm = settings.GetPreflightThinnestLineMm().value_or(builtIn.thinnestLineMm),
        .safeZoneMm = settings.GetPreflightSafeZoneMm().value_or(builtIn.safeZoneMm),
        .mostInkPercent = settings.GetPreflightMostInkPercent().value_or(builtIn.mostInkPercent),
        .smallestQrModuleMm =
            settings.GetPreflightSmallestQrModuleMm().value_or(builtIn.smallestQrModuleMm),
    };
}
