/*
 * Turns XML text into values without throwing. Integers of every width go through ReadInteger,
 * which saturates the magnitude at the largest 32-bit unsigned value; ReadInt then clamps that to
 * int, and the narrower overloads cast from it. Doubles go through std::from_chars, which ignores
 * the user's locale, with the sign taken off by hand. Points read two doubles and scale
 * millimetres into design units.
 */
#include "base/streams/xml_value_parse.h"

#include "base/colour/cmyk_colour.h"
#include "base/streams/ascii_space.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace {

const char* SkipSpace(const char* text) {
    while (IsAsciiSpace(*text)) {
        ++text;
    }
    return text;
}

// Reads an optionally signed decimal integer; end is where it stopped (text
// itself when there were no digits). Saturates instead of overflowing.
std::int64_t ReadInteger(const char* text, const char*& end) {
    const char* p = SkipSpace(text);
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    const char* digits = p;
    std::int64_t magnitude = 0;
    constexpr std::int64_t kLimit = std::numeric_limits<std::uint32_t>::max();
    while (*p >= '0' && *p <= '9') {
        // Capping at 4294967295 keeps magnitude * 10 + 9 far inside int64, so "99999999999" reads
        // 4294967295 instead of overflowing.
        magnitude = std::min(magnitude * 10 + (*p - '0'), kLimit);
        ++p;
    }
    end = p == digits ? text : p;
    return negative ? -magnitude : magnitude;
}

int ReadInt(const char* text) {
    const char* end = nullptr;
    const std::int64_t value = ReadInteger(text, end);
    // The saturated value may lie outside int: "-5000000000" gives -4294967295, clamped to the
    // lowest int.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Reads a decimal floating-point number; end is text when there is none.
double ReadDouble(const char* text, const char*& end) {
    const char* p = SkipSpace(text);
    bool negative = false;
    // std::from_chars accepts no leading '+', so both signs are taken off here; a second sign, as
    // in "--1", then finds no number.
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    double value = 0;
    const auto result = std::from_chars(p, p + std::strlen(p), value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) {
        end = text;
        return 0;
    }
    end = result.ptr;
    if (result.ec == std::errc::result_out_of_range) {
        // Still consumed; keep the largest magnitude of the right sign.
        value = std::numeric_limits<double>::max();
    }
    return negative ? -value : value;
}

} // namespace

void ParseXmlValue(const char* text, QString& value) {
    value = QString::fromUtf8(text);
}

void ParseXmlValue(const char* text, int& value) {
    value = ReadInt(text);
}

void ParseXmlValue(const char* text, std::int16_t& value) {
    value = static_cast<std::int16_t>(ReadInt(text));
}

void ParseXmlValue(const char* text, std::uint16_t& value) {
    value = static_cast<std::uint16_t>(ReadInt(text));
}

void ParseXmlValue(const char* text, std::uint8_t& value) {
    value = static_cast<std::uint8_t>(ReadInt(text));
}

void ParseXmlValue(const char* text, bool& value) {
    // Any non-zero integer is true; a word such as "true" holds no digits and reads false.
    value = ReadInt(text) != 0;
}

void ParseXmlValue(const char* text, std::uint32_t& value) {
    const char* end = nullptr;
    const std::int64_t number = ReadInteger(text, end);
    // Negative numbers wrap: "-1" gives 4294967295.
    if (end != text) {
        value = static_cast<std::uint32_t>(number);
    }
}

void ParseXmlValue(const char* text, double& value) {
    const char* end = nullptr;
    value = ReadDouble(text, end);
}

void ParseXmlValue(const char* text, XmlColour& value) {
    value.rgb = CmykFromText(QString::fromUtf8(text)).value;
}

bool ParseXmlPoint(const char* text, double& x, double& y) {
    const char* end = nullptr;
    const double first = ReadDouble(text, end);
    // The comma must follow the first number at once: "10 ,20" fails, while "10, 20" passes
    // because ReadDouble skips leading space.
    if (end == text || *end != ',') {
        return false;
    }
    const char* second = end + 1;
    const double other = ReadDouble(second, end);
    if (end == second) {
        return false;
    }
    // "10,20" gives x = 50 and y = 100 design units; neither is written until both numbers have
    // been read.
    x = first * kDesignUnitsPerMillimetre;
    y = other * kDesignUnitsPerMillimetre;
    return true;
}
