// The limits of the preflight checks, in one table: what a print shop may
// tune for its press lives here and nowhere else.
#pragma once

class COrvikRegistry;

struct PreflightLimits {
    double errorPpi = 150.0;        // a picture below this prints visibly blurred
    double warningPpi = 300.0;      // below this it is softer than the press can print
    double smallestTextPt = 6.0;    // smaller texts fill in or break up on paper
    double thinnestLineMm = 0.1;    // thinner lines vanish
    double safeZoneMm = 3.0;        // how far objects keep from the trim
    double mostInkPercent = 300.0;  // C+M+Y+K over this smears and dries badly
    double smallestQrModuleMm = 0.33; // a phone reads modules this size at arm's length

    bool operator==(const PreflightLimits&) const = default;
};

// The limits as the settings set them: each limit that the settings hold
// (clamped to its range) replaces the value above; an absent or unreadable
// one keeps it.
PreflightLimits PreflightLimitsFromSettings(const COrvikRegistry& settings);
