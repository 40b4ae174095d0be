/*
 * Geometry for print layouts: splitting a page into one or two card faces, parsing sheet sizes,
 * and fitting a grid of equal cells on a sheet in whichever orientation holds more. It also
 * mirrors grid positions for the back of a duplex sheet, draws crop marks outside cut lines, and
 * finds a free strip near a page edge for a slug line. The functions share only the constants.
 * PlaceSlugLine relies on LineInBand and LongestFree to find the longest stretch of each edge band
 * that the printed area and marks leave clear.
 */
#include "render/pdf/pdf_layout.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// The outlines of the two faces overlap the page's middle by this much.
constexpr int kFaceInset = 500;
// The inner line lies 1 mm inside the outline.
constexpr double kInnerMargin = 5.0;
// Custom sheet sides outside this range in millimetres are refused.
constexpr double kMinSheetMm = 10.0;
constexpr double kMaxSheetMm = 2000.0;
// Slug texts keep this far from marks and from what is printed.
constexpr double kSlugClearMm = 0.5;

struct Span {
    double from = 0.0;
    double to = 0.0;
};

// The longest part of `whole` outside every one of `blocked`.
Span LongestFree(Span whole, std::vector<Span> blocked) {
    // Sweeps the blocks in order of their start, moving start past each block's end. For whole
    // 0–100 with blocks 10–20 and 50–90, the gaps are 0–10, 20–50 and 90–100, so 20–50 is
    // returned. On equal lengths the earlier gap is kept.
    std::sort(blocked.begin(), blocked.end(),
              [](const Span& a, const Span& b) { return a.from < b.from; });
    Span best{whole.from, whole.from};
    double start = whole.from;
    for (const Span& block : blocked) {
        if (block.from > start && block.from - start > best.to - best.from) {
            best = {start, std::min(block.from, whole.to)};
        }
        start = std::max(start, block.to);
    }
    if (whole.to - start > best.to - best.from) {
        best = {start, whole.to};
    }
    return best;
}

// The longest line in the band `across` (the line's height, across the
// edge it runs along), where `blockers` are rectangles already grown by
// the clearance; `along` tells whether the line runs along x.
std::optional<SlugLine> LineInBand(Span across, Span whole, bool alongX,
                                   const std::vector<QRectF>& blockers) {
    std::vector<Span> blocked;
    for (const QRectF& blocker : blockers) {
        const Span blockerAcross = alongX ? Span{blocker.top(), blocker.bottom()}
                                          : Span{blocker.left(), blocker.right()};
        // Only blockers that overlap the band across its height count; one merely touching its
        // edge does not.
        if (blockerAcross.to <= across.from || blockerAcross.from >= across.to) {
            continue;
        }
        blocked.push_back(alongX ? Span{blocker.left(), blocker.right()}
                                 : Span{blocker.top(), blocker.bottom()});
    }
    const Span free = LongestFree(whole, blocked);
    // Everything in the range is blocked.
    if (free.to <= free.from) {
        return std::nullopt;
    }
    if (alongX) {
        return SlugLine{QRectF(QPointF(free.from, across.from), QPointF(free.to, across.to)),
                        false};
    }
    return SlugLine{QRectF(QPointF(across.from, free.from), QPointF(across.to, free.to)), true};
}

CardFace FaceBetween(double left, double right, double height) {
    return {{{left, 0.0}, {right, height}},
            {{left + kInnerMargin, kInnerMargin}, {right - kInnerMargin, height - kInnerMargin}}};
}

// Counts cells n with n·cell + (n−1)·gap ≤ available: 190 mm with 85 mm cells and 5 mm gaps gives
// floor(195 / 90) = 2. The 1e-9 keeps an exact fit, such as 175 mm giving 180 / 90 = 2, from
// rounding down to 1.
int Fits(double available, double cell, double gap) {
    if (cell <= 0.0 || available < cell) {
        return 0;
    }
    return static_cast<int>(std::floor((available + gap) / (cell + gap) + 1e-9));
}

} // namespace

std::vector<CardFace> FacesOf(int pageWidth, int pageHeight, bool wholePage) {
    // Width and height are at least 1, so a face never has a zero or negative size.
    const double width = std::max(1, pageWidth);
    const double height = std::max(1, pageHeight);
    // Pages at most kFaceInset wide or more than twice it get one face; in between, a width of 800
    // gives faces over 0–300 and 500–800.
    if (wholePage || pageWidth <= kFaceInset || pageWidth > 2 * kFaceInset) {
        return {FaceBetween(0.0, width, height)};
    }
    return {FaceBetween(0.0, width - kFaceInset, height), FaceBetween(kFaceInset, width, height)};
}

std::optional<SheetSize> ParseSheetSize(const QString& text) {
    // Upper-casing lets "a4" match and turns a lower-case x separator into the X the pattern
    // accepts, so "210 x 297" parses as 210 by 297.
    const QString name = text.trimmed().toUpper();
    if (name == QLatin1String("A4")) {
        return SheetSize{210.0, 297.0};
    }
    if (name == QLatin1String("A3")) {
        return SheetSize{297.0, 420.0};
    }
    if (name == QLatin1String("SRA3")) {
        return SheetSize{320.0, 450.0};
    }
    static const QRegularExpression custom(
        QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*[X×*]\\s*(\\d+(?:\\.\\d+)?)$"));
    const QRegularExpressionMatch match = custom.match(name);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const SheetSize size{match.captured(1).toDouble(), match.captured(2).toDouble()};
    const auto inRange = [](double mm) { return mm >= kMinSheetMm && mm <= kMaxSheetMm; };
    if (!inRange(size.widthMm) || !inRange(size.heightMm)) {
        return std::nullopt;
    }
    return size;
}

bool SheetGrid::FlipSwapsColumns(DuplexFlip flip) const {
    // The long edge of an upright (or square) sheet is upright.
    const bool upright = sheet.widthMm <= sheet.heightMm;
    // An upright sheet flipped on its long edge, or a landscape one flipped on its short edge,
    // mirrors columns on the back; the other two cases mirror rows.
    return upright == (flip == DuplexFlip::kLongEdge);
}

QPointF SheetGrid::CellTopLeftMm(int index, bool back, DuplexFlip flip) const {
    // The max with 1 keeps an empty grid from dividing by zero; indexes wrap onto the same places
    // on each further sheet.
    const int perSheet = std::max(1, PerSheet());
    const int place = index % perSheet;
    int row = place / std::max(1, columns);
    int column = place % std::max(1, columns);
    // With 3 columns and 2 rows, index 3 is row 1, column 0 on the front, and row 1, column 2 on a
    // back whose columns mirror.
    if (back && FlipSwapsColumns(flip)) {
        column = columns - 1 - column;
    } else if (back) {
        row = rows - 1 - row;
    }
    return {leftMm + column * (cellWidthMm + gapMm), topMm + row * (cellHeightMm + gapMm)};
}

SheetGrid ImposeSheet(SheetSize sheet, double cellWidthMm, double cellHeightMm, double gapMm,
                      double marginMm) {
    const auto grid = [&](SheetSize oriented) {
        SheetGrid made;
        made.sheet = oriented;
        made.cellWidthMm = cellWidthMm;
        made.cellHeightMm = cellHeightMm;
        made.gapMm = gapMm;
        made.columns = Fits(oriented.widthMm - 2 * marginMm, cellWidthMm, gapMm);
        made.rows = Fits(oriented.heightMm - 2 * marginMm, cellHeightMm, gapMm);
        const double usedWidth = made.columns * cellWidthMm + std::max(0, made.columns - 1) * gapMm;
        const double usedHeight = made.rows * cellHeightMm + std::max(0, made.rows - 1) * gapMm;
        // The used block is centred on the sheet; with no columns, usedWidth is 0 and the grid's
        // left edge is the sheet's middle.
        made.leftMm = (oriented.widthMm - usedWidth) / 2;
        made.topMm = (oriented.heightMm - usedHeight) / 2;
        return made;
    };
    const SheetGrid upright = grid(sheet);
    const SheetGrid turned = grid({sheet.heightMm, sheet.widthMm});
    // The turned sheet is taken only when it holds strictly more cells, so ties stay upright.
    return turned.PerSheet() > upright.PerSheet() ? turned : upright;
}

std::vector<QLineF> CropMarkLines(const std::vector<double>& cutsX,
                                  const std::vector<double>& cutsY, const QRectF& area,
                                  double offset, double length) {
    std::vector<QLineF> lines;
    for (const double x : cutsX) {
        // Each cut gets a mark on both sides of the area, starting offset away from its edge and
        // running length further out.
        lines.emplace_back(x, area.top() - offset - length, x, area.top() - offset);
        lines.emplace_back(x, area.bottom() + offset, x, area.bottom() + offset + length);
    }
    for (const double y : cutsY) {
        lines.emplace_back(area.left() - offset - length, y, area.left() - offset, y);
        lines.emplace_back(area.right() + offset, y, area.right() + offset + length, y);
    }
    return lines;
}

std::optional<SlugLine> PlaceSlugLine(QSizeF pageMm, const QRectF& artMm,
                                      const std::vector<QLineF>& marksMm, double lineMm,
                                      double wantedMm) {
    std::vector<QRectF> blockers;
    const QMarginsF clear(kSlugClearMm, kSlugClearMm, kSlugClearMm, kSlugClearMm);
    // Lines are zero-width rectangles, so growing every blocker by the clearance is what makes
    // marks block at all.
    blockers.push_back(artMm.normalized() + clear);
    for (const QLineF& mark : marksMm) {
        blockers.push_back(QRectF(mark.p1(), mark.p2()).normalized() + clear);
    }
    const double width = pageMm.width();
    const double height = pageMm.height();
    const Span alongX{kSlugEdgeMm, width - kSlugEdgeMm};
    const Span alongY{kSlugEdgeMm, height - kSlugEdgeMm};
    // The bands are tried in order: along the edge at y = height, then y = 0, then x = 0, then x =
    // width.
    const std::optional<SlugLine> candidates[] = {
        LineInBand({height - kSlugEdgeMm - lineMm, height - kSlugEdgeMm}, alongX, true, blockers),
        LineInBand({kSlugEdgeMm, kSlugEdgeMm + lineMm}, alongX, true, blockers),
        LineInBand({kSlugEdgeMm, kSlugEdgeMm + lineMm}, alongY, false, blockers),
        LineInBand({width - kSlugEdgeMm - lineMm, width - kSlugEdgeMm}, alongY, false, blockers),
    };
    std::optional<SlugLine> longest;
    for (const std::optional<SlugLine>& candidate : candidates) {
        // If the page is narrower or shorter than twice kSlugEdgeMm, every candidate is skipped
        // and there is no line.
        if (!candidate || alongX.to <= alongX.from || alongY.to <= alongY.from) {
            continue;
        }
        // The first candidate long enough is taken at once; otherwise the longest is kept, the
        // earlier one on equal lengths.
        if (candidate->LengthMm() >= wantedMm) {
            return candidate;
        }
        if (!longest || candidate->LengthMm() > longest->LengthMm()) {
            longest = candidate;
        }
    }
    return longest;
}

