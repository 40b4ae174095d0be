/*
 * Runs every check over each object of a card and gathers the outcomes as findings; a design's
 * findings are its cards' findings joined in card order. For each object a FindingCollector
 * remembers where that object's findings begin, so a check id already reported for the object is
 * not reported again, whether it came from a placement check, a drawn check or another group
 * member. The placement checks stop at the first one that finds something, while the drawn checks
 * all run and descend into groups. A finding points at the card's own object and does not own it.
 */
#include "carddata/preflight/preflight.h"

#include "carddata/preflight/ink_checks.h"
#include "carddata/preflight/picture_checks.h"
#include "carddata/preflight/placement_checks.h"
#include "carddata/preflight/qr_checks.h"
#include "carddata/preflight/text_checks.h"
#include "model/document/card_document.h"
#include "model/document/draw_group.h"
#include "model/document/multi_card_document.h"

#include <algorithm>
#include <utility>

namespace {

// Adds one finding of object per check id.
class FindingCollector {
public:
    // first_ is the count of findings when the collector is made, so a collector must be made for
    // each object just before its checks run, and the findings must not shrink while it lives.
    FindingCollector(PreflightFindings& findings, int cardIndex, const CDrawingObject& object)
        : findings_(findings), first_(findings.size()), cardIndex_(cardIndex), object_(object) {}

    void Add(CheckOutcome outcome) {
        if (!outcome) {
            return;
        }
        const QString id = QString::fromLatin1(outcome->id);
        // Only this object's findings are searched. With 4 findings from earlier objects, first_
        // is 4: a second "text-size" from another member of the same group is dropped, but an
        // earlier object's "text-size" does not hide this one.
        const auto begin = findings_.begin() + static_cast<std::ptrdiff_t>(first_);
        if (std::any_of(begin, findings_.end(),
                        [&id](const PreflightFinding& earlier) { return earlier.id == id; })) {
            return;
        }
        PreflightFinding finding;
        finding.card = cardIndex_;
        finding.object = &object_;
        finding.kind = object_.KindName();
        // An unnamed object is listed under its kind name.
        finding.objectName = object_.Name().isEmpty() ? finding.kind : object_.Name();
        finding.id = id;
        finding.severity = outcome->severity;
        finding.message = std::move(outcome->message);
        // Members found through a group still report the top-level object and its box, because the
        // collector was made for that object.
        finding.box = object_.Box().Normalised();
        findings_.push_back(std::move(finding));
    }

private:
    PreflightFindings& findings_;
    std::size_t first_;
    int cardIndex_;
    const CDrawingObject& object_;
};

// The checks of what an object draws, on the object and every member of a
// group (the lines of a multi-line text too).
void CheckDrawn(const CDrawingObject& object, const PreflightLimits& limits,
                FindingCollector& collector) {
    // A group reports only through its members, never through its own box. The recursion shares
    // one collector, so a check that fails on several members yields one finding.
    if (const auto* group = dynamic_cast<const CDrawGroupBase*>(&object)) {
        for (const auto& member : group->Members()) {
            CheckDrawn(*member, limits, collector);
        }
        return;
    }
    collector.Add(CheckPictureResolution(object, limits));
    collector.Add(CheckRgbPicture(object));
    collector.Add(CheckTextSize(object, limits));
    collector.Add(CheckHairline(object, limits));
    collector.Add(CheckTotalInk(object, limits));
    collector.Add(CheckMissingFont(object));
    collector.Add(CheckQrCode(object, limits));
}

// The checks of where the object lies; one of them at most applies, the
// first that finds something.
void CheckPlacement(const CDrawingObject& object, const std::vector<CardFace>& faces,
                    const PreflightLimits& limits, FindingCollector& collector) {
    // The braced list calls all four checks before the loop starts; only the first outcome that
    // holds something is added. The list order sets priority: outside the bleed, then cut by the
    // trim, then overflow, then the safe zone.
    for (CheckOutcome outcome :
         {CheckOutsideBleed(object, faces), CheckCutByTrim(object, faces),
          CheckOverflow(object, faces), CheckSafeZone(object, faces, limits)}) {
        if (outcome) {
            collector.Add(std::move(outcome));
            return;
        }
    }
}

} // namespace

PreflightFindings PreflightCard(const COrvikDoc& card, int cardIndex,
                                const PreflightLimits& limits) {
    // The faces are worked out once per card and shared by all its objects.
    const std::vector<CardFace> faces = PrintFacesOf(card);
    PreflightFindings findings;
    for (const auto& object : card.Objects()) {
        // Guide rulers help the layout and never print.
        if (object->IsGuideRuler()) {
            continue;
        }
        FindingCollector collector(findings, cardIndex, *object);
        CheckPlacement(*object, faces, limits, collector);
        CheckDrawn(*object, limits, collector);
        // The empty-field check sees only the top-level object, never the members of a group.
        collector.Add(CheckEmptyField(*object));
    }
    return findings;
}

PreflightFindings PreflightDesign(const COrvikMultiDoc& design, const PreflightLimits& limits) {
    PreflightFindings findings;
    for (int index = 0; index < design.CardCount(); ++index) {
        // The loop index is passed as the card index, so a finding's card matches its place in
        // Cards().
        PreflightFindings card = PreflightCard(*design.Cards()[static_cast<std::size_t>(index)],
                                               index, limits);
        findings.insert(findings.end(), std::make_move_iterator(card.begin()),
                        std::make_move_iterator(card.end()));
    }
    return findings;
}

// True when any finding is an Error; an empty list gives false.
bool HasErrors(const PreflightFindings& findings) {
    return std::any_of(findings.begin(), findings.end(), [](const PreflightFinding& finding) {
        return finding.severity == PreflightSeverity::Error;
    });
}
