// Screen colours in the form the painter takes.
#pragma once

#include "base/colour/screen_colour.h"

#include <QColor>

inline QColor ToQColor(ScreenColour colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}
