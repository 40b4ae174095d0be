// The units in which the panels and the position bar show and read values:
// line thickness (ten-thousandths of a millimetre) as points, font heights
// (negative design units) as point sizes, positions as millimetres, zoom as
// a percentage.
#pragma once

#include <QString>

#include <optional>

// "%.1f" of the thickness in points.
QString ThicknessText(int thickness);
// The thickness of a width typed in points, rounded half away from zero,
// at least 1.
int ThicknessFromText(const QString& points);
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
