/*
 * Turns values into the text XML holds: numbers through QString::number or std::to_chars, which
 * ignores the user's locale, colours as hexadecimal, and points divided from design units into
 * millimetres.
 */
#include "base/streams/xml_value_format.h"

#include <array>
#include <charconv>

namespace {

// Six significant digits, shortest of fixed and exponent form, as "%lg".
QString FormatDouble(double value) {
    // Room for any double in six-digit general form: 1234567.0 becomes "1.23457e+06".
    std::array<char, 64> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 6);
    return QString::fromLatin1(text.data(), result.ptr - text.data());
}

} // namespace

QString FormatXmlValue(const QString& value) {
    return value;
}

QString FormatXmlValue(int value) {
    return QString::number(value);
}

QString FormatXmlValue(unsigned int value) {
    return QString::number(value);
}

QString FormatXmlValue(double value) {
    return FormatDouble(value);
}

// Zero-padded to at least six upper-case digits: rgb 0xFF gives "0000FF".
QString FormatXmlValue(XmlColour value) {
    return QStringLiteral("%1").arg(value.rgb, 6, 16, QLatin1Char('0')).toUpper();
}

// A point at x = 25 design units writes "5".
QString FormatXmlPoint(double x, double y) {
    return FormatDouble(x / kDesignUnitsPerMillimetre) + QLatin1Char(',') +
           FormatDouble(y / kDesignUnitsPerMillimetre);
}
