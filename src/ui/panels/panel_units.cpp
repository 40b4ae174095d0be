/*
 * Converts between stored units and the texts the panels show and read. Thickness in
 * ten-thousandths of a millimetre goes to and from points, font heights go to point-size text and
 * back, millimetres go to trimmed text, and zoom text goes to a percentage. Most parsing goes
 * through LeadingReal and LeadingInteger; TypedThickness instead requires the whole text to be a
 * number.
 */
#include "ui/panels/panel_units.h"

#include "base/services/leading_number.h"
#include "base/streams/xml_value_types.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;
constexpr double kThicknessPerMillimetre = 10000.0;

} // namespace

double ThicknessPoints(int thickness) {
    // Example: 762 gives 762 × 72 / 25.4 / 10000 = 0.216 points, shown by ThicknessText as "0.2".
    return thickness * kPointsPerInch / kMillimetresPerInch / kThicknessPerMillimetre;
}

QString ThicknessText(int thickness) {
    return QString::asprintf("%.1f", ThicknessPoints(thickness));
}

std::optional<int> TypedThickness(const QString& points) {
    bool isNumber = false;
    const double width = points.trimmed().toDouble(&isNumber);
    // Refuses partly numeric text such as "2pt", and also infinities and NaN, which rounding could
    // not turn into a thickness.
    if (!isNumber || !std::isfinite(width)) {
        return std::nullopt;
    }
    const double thickness =
        std::round(width * kMillimetresPerInch * kThicknessPerMillimetre / kPointsPerInch);
    // The range is checked on the double before the cast, so the cast only sees values an int
    // holds. "0" rounds to 0, below 1, and gives none; "0.216" gives 762.
    if (thickness < kLeastThickness || thickness > kMostThickness) {
        return std::nullopt;
    }
    return static_cast<int>(thickness);
}

int ThicknessFromText(const QString& points) {
    const double width = LeadingReal(points);
    const long thickness =
        std::lround(width * kMillimetresPerInch * kThicknessPerMillimetre / kPointsPerInch);
    // Text with no number, or a width rounding to 0, still gives 1.
    return thickness < 1 ? 1 : static_cast<int>(thickness);
}

QString SizeTextFromHeight(int height) {
    // The integer division truncates before scaling. E.g. height 100 gives 1440, then 1440 / 25.4
    // = 56.69; the fraction 0.69 is between 0.3 and 0.7, so the result is "56.5".
    const int scaled = height * 72 / 5;
    const double size = std::abs(scaled / kMillimetresPerInch);
    const double whole = std::floor(size);
    const double fraction = size - whole;
    if (fraction > 0.3 && fraction < 0.7) {
        return QString::asprintf("%.1f", whole + 0.5);
    }
    if (fraction < 0.3) {
        return QString::number(static_cast<int>(whole));
    }
    return QString::number(static_cast<int>(whole) + 1);
}

int HeightFromPointSize(double points) {
    return -static_cast<int>(
        std::lround(points * kMillimetresPerInch * kDesignUnitsPerMillimetre / kPointsPerInch));
}

int HeightFromSizeText(const QString& points) {
    return HeightFromPointSize(LeadingReal(points));
}

QString TrimmedMillimetres(double millimetres) {
    QString text = QString::asprintf("%.3f", millimetres);
    // The loop stops once the point is gone, so zeros before it stay: "50.000" becomes "50." and
    // then "50".
    while (text.size() >= 2 && text.contains(QLatin1Char('.')) &&
           (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.')))) {
        text.chop(1);
    }
    return text;
}

int ZoomPercentFromText(const QString& text) {
    return LeadingZoomPercent(text).value_or(100);
}

std::optional<int> LeadingZoomPercent(const QString& text) {
    // An integer: blanks, an optional sign and at least one digit.
    const QString trimmed = text.trimmed();
    // Skips one sign; a text that is only "-" leaves no digit and gives none.
    const qsizetype firstDigit =
        !trimmed.isEmpty() && (trimmed[0] == QLatin1Char('-') || trimmed[0] == QLatin1Char('+'))
            ? 1
            : 0;
    if (firstDigit >= trimmed.size() || !trimmed[firstDigit].isDigit()) {
        return std::nullopt;
    }
    return LeadingInteger(trimmed);
}
