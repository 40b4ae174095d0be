// A font made from a LOGFONTW, with the measurements that text layout needs.
#pragma once

#include "base/graphics/logfont.h"

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>

// The three parts of a character's advance: space before the glyph, the
// glyph's width and space after it; a + b + c is the advance.
struct AbcWidths {
    int a = 0;
    int b = 0;
    int c = 0;
    int Advance() const { return a + b + c; }
};

class DeviceFont {
public:
    // A face that is not installed falls back to what the font map and the
    // system choose; creating a font never fails.
    explicit DeviceFont(const LOGFONTW& description);

    const LOGFONTW& Description() const { return description_; }
    const QFont& Font() const { return font_; }
    // Escapement in degrees, counter-clockwise on the screen.
    double EscapementDegrees() const { return description_.lfEscapement / 10.0; }

    AbcWidths CharAbcWidths(char16_t character) const;
    // The face that holds the font's own glyphs, made once.
    const QRawFont& RawFont() const;
    // Sum of the characters' advances and the cell height.
    QSize TextExtent(const QString& text) const;
    // The weighted average advance of the lowercase Latin letters and the
    // space, rounded to whole pixels: the width a LOGFONTW stores.
    int AverageCharWidth() const;
    int Ascent() const;
    int Descent() const;
    int CellHeight() const;

private:
    int Advance(char16_t character) const;

    // What was measured of one character so far.
    struct Measured {
        std::optional<int> advance;
        std::optional<AbcWidths> abc;
    };
    struct Taken {
        std::unordered_map<char16_t, Measured> characters;
        std::optional<QRawFont> raw;
        std::optional<int> averageWidth;
    };
    DeviceFont(const LOGFONTW& description, QFont font);
    // The font of this description that this thread made last, which
    // carries the measurements taken so far.
    static const DeviceFont& Shared(const LOGFONTW& description);

    LOGFONTW description_;
    QFont font_;
    QFontMetrics metrics_;
    // Measurements taken so far, by character, and the face that holds the
    // glyphs, shared by every font of the same description in this thread (a
    // device holds a copy of the font selected into it, and each paint makes
    // its fonts anew): asking the font engine costs many times a look-up,
    // and texts repeat characters.
    std::shared_ptr<Taken> taken_ = std::make_shared<Taken>();
};
