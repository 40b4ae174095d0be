// Where cards go on the pages of a print PDF: the faces of a card page with
// their trim and bleed boxes, and the grid of a sheet of many cards.
#pragma once

#include "model/document/design_geometry.h"

#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

// One printed face of a card page, in the page's design units: the bleed on
// its outline, the trim on its inner line 1 mm inside.
struct CardFace {
    DesignRect bleed;
    DesignRect trim;
};

// A page between 500 and 1000 units wide holds two faces, which overlap the
// middle by 500 units each (the outlines of the design frame): front on the
// left, back on the right. Any other page, or `wholePage`, is one face.
std::vector<CardFace> FacesOf(int pageWidth, int pageHeight, bool wholePage);

struct SheetSize {
    double widthMm = 0.0;
    double heightMm = 0.0;
};

// "A4", "A3", "SRA3" (any case) or "WxH" in millimetres; none for anything
// else or sizes outside 10 to 2000 mm.
std::optional<SheetSize> ParseSheetSize(const QString& text);

// Faces in rows and columns, the grid centred on the sheet.
struct SheetGrid {
    SheetSize sheet;          // as oriented for the grid
    double cellWidthMm = 0.0; // a face's bleed box
    double cellHeightMm = 0.0;
    double gapMm = 0.0;
    int columns = 0;
    int rows = 0;
    double leftMm = 0.0; // the grid's top-left corner
    double topMm = 0.0;

    int PerSheet() const { return columns * rows; }
    // Top-left of the cell of the card with `index` on its sheet; the backs
    // run mirrored, right to left, so that they fall behind their fronts.
    QPointF CellTopLeftMm(int index, bool back) const;
};

// The sheet upright or turned, whichever holds more faces, keeping
// `marginMm` free at every edge for the crop marks; no columns or rows when
// not one face fits.
SheetGrid ImposeSheet(SheetSize sheet, double cellWidthMm, double cellHeightMm, double gapMm,
                      double marginMm);
