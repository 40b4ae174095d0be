#include "carddata/preflight/placement_checks.h"

#include "base/services/user_messages.h"
#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_text.h"

#include <algorithm>

namespace {

constexpr double kUnitsPerMm = 5.0;
// Positions closer than this count as equal: designs hold millimetres with
// a few decimals.
constexpr double kTolerance = 0.01;

bool IsText(const CDrawingObject& object) {
    if (object.KindCode() == kKindMultiLineText) {
        return true;
    }
    const auto* text = dynamic_cast<const CDrawText*>(&object);
    return text != nullptr && IsTextKind(text->kind);
}

// How the object's box lies against one face, side by side.
struct FaceReach {
    bool crossesTrim = false;   // on some side it runs over the trim
    bool stopsShort = false;    // on such a side it ends before the bleed edge
    double inside = 0.0;        // without crossing: the least distance to the trim
};

FaceReach ReachOf(const DesignRect& box, const CardFace& face) {
    const DesignRect trim = face.trim.Normalised();
    const DesignRect bleed = face.bleed.Normalised();
    // Per side: how far the box runs past the trim, and how far short of
    // the bleed edge it ends.
    const double over[] = {trim.x1 - box.x1, trim.y1 - box.y1, box.x2 - trim.x2, box.y2 - trim.y2};
    const double shortOf[] = {box.x1 - bleed.x1, box.y1 - bleed.y1, bleed.x2 - box.x2,
                              bleed.y2 - box.y2};
    FaceReach reach;
    reach.inside = -over[0];
    for (int side = 0; side < 4; ++side) {
        if (over[side] > kTolerance) {
            reach.crossesTrim = true;
            reach.stopsShort = reach.stopsShort || shortOf[side] > kTolerance;
        }
        reach.inside = std::min(reach.inside, -over[side]);
    }
    return reach;
}

// How the object lies against each face that prints it: each face whose
// bleed it touches, as the print PDF draws it.
std::vector<FaceReach> ReachesOf(const CDrawingObject& object, const std::vector<CardFace>& faces) {
    const DesignRect box = object.Box().Normalised();
    std::vector<FaceReach> reaches;
    for (const CardFace& face : faces) {
        if (object.TouchesBox(face.bleed)) {
            reaches.push_back(ReachOf(box, face));
        }
    }
    return reaches;
}

bool AnyReach(const std::vector<FaceReach>& reaches, bool FaceReach::*property) {
    return std::any_of(reaches.begin(), reaches.end(),
                       [property](const FaceReach& reach) { return reach.*property; });
}

} // namespace

std::vector<CardFace> PrintFacesOf(const COrvikDoc& card) {
    return FacesOf(card.details.pageWidth, card.details.pageHeight, false);
}

CheckOutcome CheckOutsideBleed(const CDrawingObject& object, const std::vector<CardFace>& faces) {
    const bool printed = std::any_of(faces.begin(), faces.end(), [&](const CardFace& face) {
        return object.TouchesBox(face.bleed);
    });
    if (printed) {
        return std::nullopt;
    }
    return CheckResult{kOutsideBleedCheck, PreflightSeverity::Note, OutsideBleedMessage()};
}

CheckOutcome CheckCutByTrim(const CDrawingObject& object, const std::vector<CardFace>& faces) {
    if (IsText(object) || !AnyReach(ReachesOf(object, faces), &FaceReach::stopsShort)) {
        return std::nullopt;
    }
    return CheckResult{kCutByTrimCheck, PreflightSeverity::Error, CutByTrimMessage()};
}

CheckOutcome CheckOverflow(const CDrawingObject& object, const std::vector<CardFace>& faces) {
    if (!IsText(object) || !AnyReach(ReachesOf(object, faces), &FaceReach::crossesTrim)) {
        return std::nullopt;
    }
    return CheckResult{kOverflowCheck, PreflightSeverity::Warning, TextOverflowMessage()};
}

CheckOutcome CheckSafeZone(const CDrawingObject& object, const std::vector<CardFace>& faces,
                           const PreflightLimits& limits) {
    const double zone = limits.safeZoneMm * kUnitsPerMm;
    double nearest = zone;
    for (const FaceReach& reach : ReachesOf(object, faces)) {
        if (!reach.crossesTrim) {
            nearest = std::min(nearest, reach.inside);
        }
    }
    if (nearest >= zone - kTolerance) {
        return std::nullopt;
    }
    return CheckResult{kSafeZoneCheck, PreflightSeverity::Warning,
                       NearTrimMessage(std::max(0.0, nearest) / kUnitsPerMm, limits.safeZoneMm)};
}
