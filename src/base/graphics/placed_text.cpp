/*
 * Draws a line of text from per-character offsets. Characters that the raw face maps to a glyph go
 * out in one QGlyphRun, which is handed to an InkPaintEngine when the painter targets one. The
 * remaining characters are drawn singly with drawText. Underline and strike-out are drawn once
 * across the given width, and the singly drawn characters use a copy of the font without them, so
 * no decoration is drawn twice.
 */
#include "base/graphics/placed_text.h"

#include "base/graphics/ink_paint_engine.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRawFont>

#include <algorithm>

namespace {

// One line across the whole text, as the device draws it, rather than one
// per character that would break at every gap the advances leave.
void DrawDecorations(QPainter& painter, const QFont& font, int baseline, int width) {
    if ((!font.underline() && !font.strikeOut()) || width <= 0) {
        return;
    }
    const QFontMetricsF metrics(font);
    QPen line = painter.pen();
    // At least one pixel thick; flat caps keep the line from reaching past 0 and width.
    line.setWidthF(std::max(1.0, metrics.lineWidth()));
    line.setCapStyle(Qt::FlatCap);
    painter.save();
    painter.setPen(line);
    if (font.underline()) {
        const double y = baseline + metrics.underlinePos();
        painter.drawLine(QPointF(0.0, y), QPointF(width, y));
    }
    if (font.strikeOut()) {
        // The underline offset is measured below the baseline and the strike-out offset above it,
        // hence the opposite signs.
        const double y = baseline - metrics.strikeOutPos();
        painter.drawLine(QPointF(0.0, y), QPointF(width, y));
    }
    painter.restore();
}

} // namespace

void DrawPlacedText(QPainter& painter, const QFont& font, const QRawFont& raw, const QString& text,
                    std::span<const PlacedCharacter> characters, int baseline, int width) {
    // One glyph index per character; a count that does not match leaves
    // every character to the one-by-one path.
    const QList<quint32> indexes =
        raw.isValid() ? raw.glyphIndexesForString(text) : QList<quint32>();
    const bool mapped = static_cast<std::size_t>(indexes.size()) == characters.size();

    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(static_cast<qsizetype>(characters.size()));
    positions.reserve(static_cast<qsizetype>(characters.size()));
    bool anyMissing = false;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // Glyph index 0 means the face has no glyph; when the counts differ, every character takes
        // this path.
        const quint32 glyph = mapped ? indexes[static_cast<qsizetype>(i)] : 0;
        if (glyph == 0) {
            anyMissing = true;
            continue;
        }
        glyphs.push_back(glyph);
        // Positions are absolute in the painter's coordinates, which is why the run is drawn at
        // origin 0,0.
        positions.push_back(QPointF(characters[i].offset, baseline));
    }

    if (!glyphs.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        // A target that prints inks keeps each glyph once and reuses it.
        if (auto* inks = dynamic_cast<InkPaintEngine*>(painter.paintEngine())) {
            inks->DrawGlyphRun(run, painter.combinedTransform(), painter.pen().color());
        } else {
            painter.drawGlyphRun(QPointF(0.0, 0.0), run);
        }
    }
    DrawDecorations(painter, font, baseline, width);
    if (!anyMissing) {
        return;
    }
    QFont plain(font);
    plain.setUnderline(false);
    plain.setStrikeOut(false);
    // The painter keeps this font after the call returns.
    painter.setFont(plain);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // Only the characters left out of the run above are drawn here, each taken from text by
        // its own start and units.
        if (mapped && indexes[static_cast<qsizetype>(i)] != 0) {
            continue;
        }
        const PlacedCharacter& character = characters[i];
        painter.drawText(QPoint(character.offset, baseline),
                         text.mid(character.start, character.units));
    }
}
