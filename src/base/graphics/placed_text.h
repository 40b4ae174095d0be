// Text whose characters sit at chosen offsets along the baseline, drawn as
// one positioned glyph run.
#pragma once

#include <QRawFont>
#include <QString>

#include <span>

class QFont;
class QPainter;

// One character (a surrogate pair counts as one) of a text, with its offset
// from the start of the line.
struct PlacedCharacter {
    int offset = 0;
    qsizetype start = 0;
    qsizetype units = 1;
};

// Draws the characters of `text` at their offsets on the line `baseline`
// with the painter's pen; an underline or strike-out that the font asks for
// spans `width` pixels from the start of the line. Characters that the font
// itself has no glyph for are drawn one by one so that the system's font
// fallback can supply them.
// `raw` is the font's own face (QRawFont::fromFont), which the caller keeps.
void DrawPlacedText(QPainter& painter, const QFont& font, const QRawFont& raw, const QString& text,
                    std::span<const PlacedCharacter> characters, int baseline, int width);
