/*
 * Converts CMYK colours to and from the hexadecimal text of design files. Writing pads to at least
 * six upper-case digits. Reading skips blanks and an optional 0x, then takes hex digits up to the
 * first other character and clamps the result at 0xFFFFFFFF.
 */
#include "base/colour/cmyk_colour.h"

#include <cstdint>

namespace {

// -1 for anything that is not a hexadecimal digit.
int HexDigitValue(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') {
        return unit - u'0';
    }
    if (unit >= u'a' && unit <= u'f') {
        return unit - u'a' + 10;
    }
    if (unit >= u'A' && unit <= u'F') {
        return unit - u'A' + 10;
    }
    return -1;
}

} // namespace

QString CmykToText(CmykColour colour) {
    // Six is a minimum width, not a fixed one: 0x00FF00 gives "00FF00", but any black ink, as in
    // 0x12000000, gives eight digits "12000000".
    return QStringLiteral("%1").arg(colour.value, 6, 16, QLatin1Char('0')).toUpper();
}

CmykColour CmykFromText(const QString& text) {
    qsizetype position = 0;
    while (position < text.size() && text[position].isSpace()) {
        ++position;
    }
    if (position + 1 < text.size() && text[position] == QLatin1Char('0') &&
        (text[position + 1] == QLatin1Char('x') || text[position + 1] == QLatin1Char('X'))) {
        position += 2;
    }
    std::uint64_t value = 0;
    for (; position < text.size(); ++position) {
        const int digit = HexDigitValue(text[position].unicode());
        if (digit < 0) {
            break;
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so the 64-bit value never passes 0xFFFFFFFF*16+15 and cannot
        // wrap; "123456789" saturates on its ninth digit.
        if (value > 0xFFFFFFFFu) {
            return CmykColour(0xFFFFFFFFu);
        }
    }
    // Empty text, a bare "0x" or text with no hex digits gives 0.
    return CmykColour(static_cast<std::uint32_t>(value));
}
