#pragma once

#include "base/streams/xml_value_types.h"

#include <QString>

// The texts that values take in attributes and text elements, before escaping.
// Smaller integers and bool take the int form ("%d").
QString FormatXmlValue(const QString& value);
QString FormatXmlValue(int value);
QString FormatXmlValue(unsigned int value);
// "%lg" in the C locale, whatever the user's locale.
QString FormatXmlValue(double value);
QString FormatXmlValue(XmlColour value);
// "x,y" in millimetres.
QString FormatXmlPoint(double x, double y);

template <XmlPoint Point> QString FormatXmlValue(const Point& point) {
    return FormatXmlPoint(static_cast<double>(point.x), static_cast<double>(point.y));
}
