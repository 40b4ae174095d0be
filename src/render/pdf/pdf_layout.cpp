#include "render/pdf/pdf_layout.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// The outlines of the two faces overlap the page's middle by this much.
constexpr int kFaceInset = 500;
// The inner line lies 1 mm inside the outline.
constexpr double kInnerMargin = 5.0;
constexpr double kMinSheetMm = 10.0;
constexpr double kMaxSheetMm = 2000.0;

CardFace FaceBetween(double left, double right, double height) {
    return {{{left, 0.0}, {right, height}},
            {{left + kInnerMargin, kInnerMargin}, {right - kInnerMargin, height - kInnerMargin}}};
}

int Fits(double available, double cell, double gap) {
    if (cell <= 0.0 || available < cell) {
        return 0;
    }
    return static_cast<int>(std::floor((available + gap) / (cell + gap) + 1e-9));
}

} // namespace

std::vector<CardFace> FacesOf(int pageWidth, int pageHeight, bool wholePage) {
    const double width = std::max(1, pageWidth);
    const double height = std::max(1, pageHeight);
    if (wholePage || pageWidth <= kFaceInset || pageWidth > 2 * kFaceInset) {
        return {FaceBetween(0.0, width, height)};
    }
    return {FaceBetween(0.0, width - kFaceInset, height), FaceBetween(kFaceInset, width, height)};
}

std::optional<SheetSize> ParseSheetSize(const QString& text) {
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

QPointF SheetGrid::CellTopLeftMm(int index, bool back) const {
    const int perSheet = std::max(1, PerSheet());
    const int place = index % perSheet;
    const int row = place / std::max(1, columns);
    int column = place % std::max(1, columns);
    if (back) {
        column = columns - 1 - column;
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
        made.leftMm = (oriented.widthMm - usedWidth) / 2;
        made.topMm = (oriented.heightMm - usedHeight) / 2;
        return made;
    };
    const SheetGrid upright = grid(sheet);
    const SheetGrid turned = grid({sheet.heightMm, sheet.widthMm});
    return turned.PerSheet() > upright.PerSheet() ? turned : upright;
}
