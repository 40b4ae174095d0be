// What the glyphs of a PDF font stand for as text: read from a face's own
// character map and written as the font's ToUnicode map, so that a text
// shown in the PDF can be searched and copied.
#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>

#include <cstdint>
#include <future>
#include <unordered_map>
#include <utility>
#include <vector>

struct hb_face_t;

// The character each glyph of the face stands for, by its character map:
// of the characters a glyph serves, the first that is not a radical or a
// compatibility form of an ideograph.
std::unordered_map<quint32, char32_t> CharacterOfGlyphs(hb_face_t* face);
// The same for the face of a raw font, read on a thread of its own from
// copies of the tables it needs, taken here.
std::future<std::unordered_map<quint32, char32_t>> CharacterOfGlyphsLater(const QRawFont& font);

// `value` in upper-case hexadecimal, at least `digits` digits: a CMap's code.
QByteArray UpperHex(std::uint32_t value, int digits);

// The stream of a ToUnicode CMap for codes of `codeBytes` bytes (1 or 2)
// and the texts they stand for.
QByteArray ToUnicodeCMap(const std::vector<std::pair<std::uint16_t, QString>>& mapped,
                         int codeBytes);
