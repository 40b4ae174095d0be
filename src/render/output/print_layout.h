// The arithmetic of printing: how many sheets a card's page needs at a
// scale, which card and which part of its page each sheet shows, the scale
// at which a page fits on one sheet and the printer's zoom.
#pragma once

#include "model/document/design_geometry.h"

// A printer's page in millimetres as it is oriented for the job.
struct PrinterPaper {
    double horizontalMm = 0.0;
    double verticalMm = 0.0;
};

struct SheetCounts {
    int across = 0; // sheets per card page in x
    int down = 0;   // sheets per card page in y
    int sheets = 0; // in the whole job
};

// What one sheet prints.
struct SheetPlace {
    int card = 0;       // index into the design's cards
    DesignPoint origin; // design point at the sheet's top-left
};

// Sheets along one side: a page that overhangs a whole number of sheets by
// no more than 1 % of a sheet gets no extra sheet. 0 for no page or no
// scale, and never more than 4095.
int SheetsAlong(double pageLength, double scalePercent, double paperLength);

// pageWidth and pageHeight in design units; a portrait page (narrower than
// tall) takes the paper's short side along its width. With allCards every
// card of cardCount gets the same sheets.
SheetCounts CountSheets(double pageWidth, double pageHeight, double scalePercent,
                        const PrinterPaper& paper, int cardCount, bool allCards);

// Sheet numbers count from 1. Printing all cards, consecutive sheets go to
// consecutive cards; within a card's page the sheets run down the first
// column, then down the next.
SheetPlace PlaceSheet(int sheet, const SheetCounts& counts, int cardCount, bool allCards,
                      int currentCard, const PrinterPaper& paper, double scalePercent);

// The largest scale in percent at which one page fits on one sheet with
// sides longMm and shortMm.
double FitScale(double pageWidth, double pageHeight, double longMm, double shortMm);

// The paper assumed for the fit scale when no printer is known.
inline constexpr double kNoPrinterLongMm = 1024.0;
inline constexpr double kNoPrinterShortMm = 768.0;

// Printer pixels per design unit at the scale, from the printer's
// horizontal resolution in whole pixels per 100 design units.
double PrintZoom(int pixelsPerInch, double scalePercent);

// Portrait when the page is narrower than tall.
constexpr bool IsPortraitPage(double pageWidth, double pageHeight) {
    return pageWidth < pageHeight;
}
