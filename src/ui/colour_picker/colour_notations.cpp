/*
 * Converts colours to and from the texts of the picker's fields in HSV, RGB, hexadecimal, CMYK and
 * Lab notation. The Show functions format a colour for display. The Read functions parse field
 * text with LeadingReal or LeadingInteger and, except for Lab, clamp each value to its notation's
 * range, so out-of-range or partly numeric text still gives a colour.
 */
#include "ui/colour_picker/colour_notations.h"

#include "base/services/leading_number.h"
#include "ui/colour_picker/hsv_colour.h"

#include <algorithm>

namespace {

QString Percent(double fraction) {
    // The cast truncates toward zero, so 0.999 shows as "99", not "100".
    return QString::number(static_cast<int>(fraction * 100.0));
}

} // namespace

HsvTexts ShowHsv(ScreenColour rgb) {
    const HsvColour hsv = RgbToHsv(rgb);
    // Hue uses %f, which gives six decimals: 120 shows as "120.000000".
    return {QString::asprintf("%f", hsv.hue), Percent(hsv.saturation), Percent(hsv.value)};
}

std::array<QString, 3> ShowRgb(ScreenColour rgb) {
    return {QString::number(RedOf(rgb)), QString::number(GreenOf(rgb)),
            QString::number(BlueOf(rgb))};
}

QString ShowHex(ScreenColour rgb) {
    return ScreenColourToText(rgb);
}

std::array<QString, 4> ShowCmyk(CmykColour cmyk) {
    return {QString::number(InkToPercent(CyanOf(cmyk))),
            QString::number(InkToPercent(MagentaOf(cmyk))),
            QString::number(InkToPercent(YellowOf(cmyk))),
            QString::number(InkToPercent(BlackOf(cmyk)))};
}

std::array<QString, 3> ShowLab(const LabColour& lab) {
    // %.0f rounds to whole numbers: 50.6 shows as "51".
    return {QString::asprintf("%.0f", lab.lightness), QString::asprintf("%.0f", lab.a),
            QString::asprintf("%.0f", lab.b)};
}

ScreenColour ReadHsv(const QString& hue, const QString& saturation, const QString& value) {
    HsvColour hsv;
    // Hue is capped at 359; saturation and value are entered as percentages, so 50 becomes 0.5.
    hsv.hue = std::clamp(LeadingReal(hue), 0.0, 359.0);
    hsv.saturation = std::clamp(LeadingReal(saturation) / 100.0, 0.0, 1.0);
    hsv.value = std::clamp(LeadingReal(value) / 100.0, 0.0, 1.0);
    return HsvToRgb(hsv);
}

ScreenColour ReadRgb(const QString& red, const QString& green, const QString& blue) {
    return MakeScreenColour(std::clamp(LeadingInteger(red), 0, 255),
                            std::clamp(LeadingInteger(green), 0, 255),
                            std::clamp(LeadingInteger(blue), 0, 255));
}

ScreenColour ReadHex(const QString& text) {
    const QString upper = text.toUpper();
    // Only "#RRGGBB" is accepted: seven characters starting with '#'. Anything else gives a
    // default-constructed ScreenColour.
    if (upper.size() != 7 || upper[0] != QLatin1Char('#')) {
        return ScreenColour();
    }
    bool ok = false;
    // Because the text was upper-cased, the A to F check below also accepts lower-case digits.
    const uint rgb = QStringView(upper).mid(1).toUInt(&ok, 16);
    // toUInt accepts a sign or blanks; only six hexadecimal digits count.
    const bool allHex = std::all_of(upper.begin() + 1, upper.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    });
    if (!ok || !allHex) {
        return ScreenColour();
    }
    // "#1A2B3C" gives rgb 0x1A2B3C, which splits into red 0x1A = 26, green 0x2B = 43 and blue 0x3C
    // = 60.
    return MakeScreenColour(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                            static_cast<int>(rgb & 0xFF));
}

CmykColour ReadCmyk(const QString& cyan, const QString& magenta, const QString& yellow,
                    const QString& black) {
    const auto ink = [](const QString& text) {
        // Each percentage is clamped to 0 to 100 before PercentToInk.
        return PercentToInk(std::clamp(LeadingInteger(text), 0, 100));
    };
    return MakeCmyk(ink(cyan), ink(magenta), ink(yellow), ink(black));
}

LabColour ReadLab(const QString& lightness, const QString& a, const QString& b) {
    // Unlike the other notations, Lab values are taken as read, with no clamping.
    return LabColour{LeadingReal(lightness), LeadingReal(a), LeadingReal(b)};
}
