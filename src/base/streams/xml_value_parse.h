#pragma once

#include "base/streams/xml_value_types.h"

#include <QString>

#include <cstdint>

// Conversions of attribute and element text (UTF-8) to values. Numbers read
// as far as they go; a text without a number gives 0, except where noted.
void ParseXmlValue(const char* text, QString& value);
// Optional white space and sign, then decimal digits.
void ParseXmlValue(const char* text, int& value);
void ParseXmlValue(const char* text, std::int16_t& value);
void ParseXmlValue(const char* text, std::uint16_t& value);
void ParseXmlValue(const char* text, std::uint8_t& value);
void ParseXmlValue(const char* text, bool& value);
// Unchanged when the text holds no number.
void ParseXmlValue(const char* text, std::uint32_t& value);
// In the C locale, whatever the user's locale.
void ParseXmlValue(const char* text, double& value);
// Hexadecimal colour text, read as every colour text is (CmykFromText).
void ParseXmlValue(const char* text, XmlColour& value);
// "x,y" in millimetres to design units; false (and no change) unless both
// numbers are there.
bool ParseXmlPoint(const char* text, double& x, double& y);

template <XmlPoint Point> void ParseXmlValue(const char* text, Point& point) {
    double x = 0;
    double y = 0;
    if (ParseXmlPoint(text, x, y)) {
        point.x = x;
        point.y = y;
    }
}
