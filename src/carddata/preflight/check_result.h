// What one check says about one object: nothing when it passes.
#pragma once

#include "carddata/preflight/preflight_finding.h"

#include <QString>

#include <optional>

struct CheckResult {
    const char* id;
    PreflightSeverity severity;
    QString message;
};

using CheckOutcome = std::optional<CheckResult>;

// The check ids, as the command-line tool and its JSON name them.
inline constexpr char kPictureResolutionCheck[] = "picture-resolution";
inline constexpr char kRgbPictureCheck[] = "rgb-picture";
inline constexpr char kTextSizeCheck[] = "text-size";
inline constexpr char kHairlineCheck[] = "hairline";
inline constexpr char kSafeZoneCheck[] = "safe-zone";
inline constexpr char kCutByTrimCheck[] = "cut-by-trim";
inline constexpr char kOutsideBleedCheck[] = "outside-bleed";
inline constexpr char kTotalInkCheck[] = "total-ink";
inline constexpr char kMissingFontCheck[] = "missing-font";
inline constexpr char kEmptyFieldCheck[] = "empty-field";
inline constexpr char kQrUnreadableCheck[] = "qr-unreadable";
inline constexpr char kOverflowCheck[] = "overflow";
