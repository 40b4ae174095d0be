/*
 * Turns a page size, a scale and the printer's paper into sheet counts, each sheet's card and
 * origin, a fit scale and a printer zoom. Paper millimetres become design units through
 * kUnitsPerMm before they meet page lengths, and PlaceSheet decodes sheet numbers in the order
 * that CountSheets' product implies.
 */
#include "render/output/print_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kUnitsPerMm = 5.0;
// A page may overhang its sheets by this share of a sheet without getting
// one more.
constexpr double kOverhangAllowance = 0.01;
// No side of a job gets more sheets than a print request can number.
constexpr double kMostSheetsAlong = 4095.0;

} // namespace

int SheetsAlong(double pageLength, double scalePercent, double paperLength) {
    const double needed = pageLength * scalePercent / paperLength / 100.0;
    // Written as a negated comparison so that a NaN, from no page over no paper, also gives 0, as
    // a negative length does.
    if (!(needed > 0.0)) {
        return 0;
    }
    if (!(needed < kMostSheetsAlong)) {
        return static_cast<int>(kMostSheetsAlong);
    }
    const double whole = std::trunc(needed);
    // A 1000-unit page at 100 % on 210 mm paper (1050 units) needs 0.952 and gets 1 sheet; a
    // 1060-unit page needs 1.0095, whose 0.0095 overhang is within the allowance, so still 1.
    return static_cast<int>(whole) + (needed - whole > kOverhangAllowance ? 1 : 0);
}

SheetCounts CountSheets(double pageWidth, double pageHeight, double scalePercent,
                        const PrinterPaper& paper, int cardCount, bool allCards) {
    const double longSide = kUnitsPerMm * std::max(paper.horizontalMm, paper.verticalMm);
    const double shortSide = kUnitsPerMm * std::min(paper.horizontalMm, paper.verticalMm);
    const bool portrait = IsPortraitPage(pageWidth, pageHeight);
    SheetCounts counts;
    counts.across = SheetsAlong(pageWidth, scalePercent, portrait ? shortSide : longSide);
    counts.down = SheetsAlong(pageHeight, scalePercent, portrait ? longSide : shortSide);
    counts.sheets = counts.across * counts.down * (allCards ? cardCount : 1);
    return counts;
}

SheetPlace PlaceSheet(int sheet, const SheetCounts& counts, int cardCount, bool allCards,
                      int currentCard, const PrinterPaper& paper, double scalePercent) {
    SheetPlace place;
    place.card = currentCard;
    int k = sheet - 1;
    if (allCards && cardCount > 0) {
        // Sheet numbers cycle through the cards first: with 3 cards and 2 sheets down, sheet 5
        // gives k 4, card 1, then k 1, column 0, row 1.
        place.card = k % cardCount;
        k /= cardCount;
    }
    // At least 1, so that a count of 0 cannot divide by zero.
    const int down = std::max(1, counts.down);
    const int column = k / down;
    const int row = k % down;
    place.origin.x =
        std::trunc(column * kUnitsPerMm * paper.horizontalMm * 100.0 / scalePercent);
    place.origin.y = std::trunc(row * kUnitsPerMm * paper.verticalMm * 100.0 / scalePercent);
    return place;
}

double FitScale(double pageWidth, double pageHeight, double longMm, double shortMm) {
    constexpr double kUnitsPercent = kUnitsPerMm * 100.0;
    // A 1000 by 1500 page on 297 by 210 mm paper fits at min(297·500/1500, 210·500/1000) = min(99,
    // 105) = 99 %.
    if (IsPortraitPage(pageWidth, pageHeight)) {
        return std::min(longMm * kUnitsPercent / pageHeight, shortMm * kUnitsPercent / pageWidth);
    }
    return std::min(longMm * kUnitsPercent / pageWidth, shortMm * kUnitsPercent / pageHeight);
}

double PrintZoom(int pixelsPerInch, double scalePercent) {
    // Integer arithmetic: at 600 pixels per inch, 600000 / 1270 truncates to 472, so the zoom at
    // 100 % is 4.72.
    const int pixelsPerHundredUnits = pixelsPerInch * 1000 / 1270;
    return pixelsPerHundredUnits * scalePercent / 100.0 / 100.0;
}
