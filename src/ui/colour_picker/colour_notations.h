// The five notations in which the colour picker shows and reads a colour:
// hue-saturation-value, red-green-blue, hexadecimal text, CMYK percentages
// and CIE Lab.
#pragma once

#include "base/colour/cmyk_colour.h"
#include "base/colour/lab_colour.h"
#include "base/colour/screen_colour.h"

#include <QString>

#include <array>

class ColourService;

// Texts shown for a colour.
struct HsvTexts {
    QString hue;        // degrees, "%f"
    QString saturation; // per cent, truncated
    QString value;
};
HsvTexts ShowHsv(ScreenColour rgb);
std::array<QString, 3> ShowRgb(ScreenColour rgb);
// "#RRGGBB" in upper case.
QString ShowHex(ScreenColour rgb);
// Each ink as a whole percentage, rounded down.
std::array<QString, 4> ShowCmyk(CmykColour cmyk);
std::array<QString, 3> ShowLab(const LabColour& lab);

// Colours from typed texts. Numbers are read as far as they go.
// Hue clamped to 0..359 degrees, saturation and value (per cent) to 0..100.
ScreenColour ReadHsv(const QString& hue, const QString& saturation, const QString& value);
// Each component clamped to 0..255.
ScreenColour ReadRgb(const QString& red, const QString& green, const QString& blue);
// Exactly seven characters, '#' and three pairs of hexadecimal digits (any
// case); any other text gives black.
ScreenColour ReadHex(const QString& text);
// Each percentage, clamped to 0..100, becomes the ink byte percent * 255 / 100.
CmykColour ReadCmyk(const QString& cyan, const QString& magenta, const QString& yellow,
                    const QString& black);
LabColour ReadLab(const QString& lightness, const QString& a, const QString& b);
