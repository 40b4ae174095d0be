/*
 * Turns a LOGFONTW description into a Qt font and its metrics, and answers GDI-style size queries
 * from them. The font is sized once at construction; each query reads the cached metrics, and
 * per-character advances are also kept in a map after their first lookup.
 */
#include "render/platform/device_font.h"

#include <QChar>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDefaultCellHeight = 16;
constexpr int kReferencePixelSize = 1000;

QFont BaseFont(const LOGFONTW& description) {
    QFont font(FaceNameOf(description));
    // A quality value of 3 turns antialiasing off; every other value prefers it. Kerning is always
    // off, so text widths are the sums of the single advances.
    font.setStyleStrategy(description.lfQuality == 3 ? QFont::NoAntialias : QFont::PreferAntialias);
    font.setKerning(false);
    font.setItalic(description.lfItalic != 0);
    font.setUnderline(description.lfUnderline != 0);
    font.setStrikeOut(description.lfStrikeOut != 0);
    if (description.lfWeight > 0) {
        // Weights are clamped into Qt's 1–1000 range. A weight of 0 or less keeps Qt's default.
        font.setWeight(static_cast<QFont::Weight>(std::clamp(description.lfWeight, 1, 1000)));
    }
    return font;
}

// A positive height asks for the whole cell (ascent + descent), a negative
// one for the character height (the em size).
int EmPixelSize(const QFont& base, int height) {
    if (height < 0) {
        return std::max(1, -height);
    }
    // Measures the cell at a 1000-pixel reference size and scales. For example, height 20 with
    // ascent + descent of 1150 at the reference size gives round(20 × 1000 / 1150) = 17 px. A
    // height of 0 uses the 16-pixel default cell.
    const int cell = height == 0 ? kDefaultCellHeight : height;
    QFont reference(base);
    reference.setPixelSize(kReferencePixelSize);
    const QFontMetricsF metrics(reference);
    const double referenceCell = metrics.ascent() + metrics.descent();
    // Without usable metrics the cell height itself is taken as the em size.
    if (referenceCell <= 0.0) {
        return cell;
    }
    return std::max(1, static_cast<int>(std::lround(cell * kReferencePixelSize / referenceCell)));
}

QFont MakeFont(const LOGFONTW& description) {
    QFont font = BaseFont(description);
    font.setPixelSize(EmPixelSize(font, description.lfHeight));
    if (description.lfWidth > 0) {
        const int natural = QFontMetrics(font).averageCharWidth();
        if (natural > 0) {
            // The stretch is the percentage of the wanted width over the natural one. An lfWidth
            // of 12 against an average of 8 gives 150.
            font.setStretch(std::clamp(description.lfWidth * 100 / natural, 1, 4000));
        }
    }
    return font;
}

} // namespace

DeviceFont::DeviceFont(const LOGFONTW& description)
    : description_(description), font_(MakeFont(description)), metrics_(font_) {}

AbcWidths DeviceFont::CharAbcWidths(char16_t character) const {
    const QChar unit(character);
    AbcWidths widths;
    widths.a = metrics_.leftBearing(unit);
    widths.c = metrics_.rightBearing(unit);
    // b is what remains of the advance after both bearings.
    widths.b = metrics_.horizontalAdvance(unit) - widths.a - widths.c;
    return widths;
}

int DeviceFont::Advance(char16_t character) const {
    // try_emplace inserts a placeholder only on the first request for a character, and the metrics
    // are asked only then.
    const auto [entry, added] = advances_->try_emplace(character, 0);
    if (added) {
        entry->second = metrics_.horizontalAdvance(QChar(character));
    }
    return entry->second;
}

QSize DeviceFont::TextExtent(const QString& text) const {
    int width = 0;
    for (const QChar unit : text) {
        width += Advance(unit.unicode());
    }
    // The height is always the cell height, whatever the text. Empty text gives width 0.
    return QSize(width, CellHeight());
}

int DeviceFont::AverageCharWidth() const {
    return metrics_.averageCharWidth();
}
int DeviceFont::Ascent() const {
    return metrics_.ascent();
}
int DeviceFont::Descent() const {
    return metrics_.descent();
}
int DeviceFont::CellHeight() const {
    return metrics_.ascent() + metrics_.descent();
}
