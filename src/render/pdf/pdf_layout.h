// Where cards go on the pages of a print PDF: the faces of a card page with
// their trim and bleed boxes, and the grid of a sheet of many cards.
#pragma once

#include "model/document/design_geometry.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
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

// How the sheet is turned over between printing its front and its back:
// about its long edge or about its short edge.
enum class DuplexFlip { kLongEdge, kShortEdge };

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
    // Whether turning the sheet over by `flip` swaps its columns (the turn
    // about an upright axis) rather than its rows.
    bool FlipSwapsColumns(DuplexFlip flip) const;
    // Top-left of the cell of the card with `index` on its sheet; the backs
    // run mirrored as `flip` turns the sheet, so that each falls behind its
    // front.
    QPointF CellTopLeftMm(int index, bool back, DuplexFlip flip = DuplexFlip::kLongEdge) const;
};

// The sheet upright or turned, whichever holds more faces, keeping
// `marginMm` free at every edge for the crop marks; no columns or rows when
// not one face fits.
SheetGrid ImposeSheet(SheetSize sheet, double cellWidthMm, double cellHeightMm, double gapMm,
                      double marginMm);

// Crop marks in line with the cut lines, outside `area` on all four sides:
// from `offset` to `offset` + `length` beyond it.
std::vector<QLineF> CropMarkLines(const std::vector<double>& cutsX,
                                  const std::vector<double>& cutsY, const QRectF& area,
                                  double offset, double length);

// Slug texts keep at least this far from the page's edges.
inline constexpr double kSlugEdgeMm = 3.0;

// The room of one line of slug text, in millimetres from the page's
// top-left; a line along a side edge reads upwards.
struct SlugLine {
    QRectF boxMm;
    bool upwards = false;
    double LengthMm() const { return upwards ? boxMm.height() : boxMm.width(); }
};

// Room for a line `lineMm` high, clear of `artMm` (what is printed) and of
// every mark, and kSlugEdgeMm inside the page: along the bottom, top, left
// or right edge, the first of these that holds `wantedMm`, else the
// longest. None when no edge has room.
std::optional<SlugLine> PlaceSlugLine(QSizeF pageMm, const QRectF& artMm,
                                      const std::vector<QLineF>& marksMm, double lineMm,
                                      double wantedMm);

