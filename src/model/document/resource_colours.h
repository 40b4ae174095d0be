#pragma once

#include "base/colour/cmyk_colour.h"
#include "base/colour/screen_colour.h"

#include <QString>

// The inks for a screen colour read from an older file ("COLOR"), through
// the shared colour service when there is one.
CmykColour CmykFromScreenColour(ScreenColour colour);

class CXMLReader;

// The inks of older files' styles and fills whose colour is given by a
// "COLOR" element instead.
inline constexpr CmykColour kInksNotSet{0xFFFFFFFF};

// Reads a style's or fill's colour child when `element` is one: "CMYK" sets
// the inks and the display colour derived from them; "COLOR" (older files)
// sets the display colour and, unless inks other than kInksNotSet were read
// before, the inks derived from it. Returns false for any other element.
struct ResourceColourReader {
    CmykColour& colour;
    ScreenColour& displayColour;
    bool inksRead = false;

    bool Read(CXMLReader& reader, const QString& element);
};
