/*
 * Writes a screen colour as "#" then uppercase two-digit hex red, green and blue.
 */
#include "base/colour/screen_colour.h"

QString ScreenColourToText(ScreenColour colour) {
    return QStringLiteral("#%1%2%3")
        .arg(RedOf(colour), 2, 16, QLatin1Char('0'))
        .arg(GreenOf(colour), 2, 16, QLatin1Char('0'))
        .arg(BlueOf(colour), 2, 16, QLatin1Char('0'))
        .toUpper();
}
