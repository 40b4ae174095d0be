/*
 * Builds a card's page and design-ruler details from the settings, and stores ruler changes back
 * so that later cards start from them.
 */
#include "model/document/card_details.h"

#include "base/services/registry.h"

#include <QSize>

namespace {

bool IsValidDivision(int value) {
    return value >= kMinRulerDivisions && value <= kMaxRulerDivisions;
}

} // namespace

CardDetails CardDetails::FromSettings(const COrvikRegistry& settings) {
    CardDetails details;
    // Without a page-size setting, the defaults of 1485 x 1050 stay.
    if (const std::optional<QSize> page = settings.GetPageSize()) {
        details.pageWidth = page->width();
        details.pageHeight = page->height();
    }
    details.showDesignRulers = settings.GetShowDesignRulers();
    // Values read from the settings are taken without the range check that SetDesignRulers
    // applies.
    details.horizRulerDivisions = settings.GetHorizRulerSize();
    details.vertRulerDivisions = settings.GetVertRulerSize();
    return details;
}

void CardDetails::SetDesignRulers(bool show, int horiz, int vert, COrvikRegistry& settings) {
    showDesignRulers = show;
    // For example, horiz 0 fails the check, so the old value (say 7) is kept, and that 7 is what
    // gets written back.
    if (IsValidDivision(horiz)) {
        horizRulerDivisions = horiz;
    }
    if (IsValidDivision(vert)) {
        vertRulerDivisions = vert;
    }
    // The settings are written after validation, so they receive the values actually kept rather
    // than the ones passed in.
    settings.SetShowDesignRulers(showDesignRulers);
    settings.SetHorizRulerSize(horizRulerDivisions);
    settings.SetVertRulerSize(vertRulerDivisions);
}
