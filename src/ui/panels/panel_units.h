// The units in which the panels and the position bar show and read values:
// line thickness (ten-thousandths of a millimetre) as points, font heights
// (negative design units) as point sizes, positions as millimetres, zoom as
// a percentage.
#pragma once

#include <QString>

#include <limits>
#include <optional>

// "%.1f" of the thickness in points.
QString ThicknessText(int thickness);
// The thickness of a width typed in points, rounded half away from zero,
// at least 1.
int ThicknessFromText(const QString& points);
// The thicknesses a line style holds, and so the design file.
inline constexpr int kLeastThickness = 1;
inline constexpr int kMostThickness = std::numeric_limits<int>::max();
// A thickness in points.
double ThicknessPoints(int thickness);
// The thickness nearest to a width the user typed in points; none for a
// text that is no number or a width outside the thicknesses held.
std::optional<int> TypedThickness(const QString& points);
// The point size of a font height: whole sizes, or a half between them.
QString SizeTextFromHeight(int height);
// The (negative) height of a point size, or of a typed one, rounded half
// away from zero.
int HeightFromPointSize(double points);
int HeightFromSizeText(const QString& points);
// "%.3f" with trailing zeros and a trailing point removed: 9.5, 50, 0.
QString TrimmedMillimetres(double millimetres);
// The percentage that begins the text, or 100 when it begins with none.
int ZoomPercentFromText(const QString& text);
// The percentage that begins the text; none when it begins with none.
std::optional<int> LeadingZoomPercent(const QString& text);
