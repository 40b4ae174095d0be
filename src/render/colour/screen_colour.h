// The colour the screen, images and printers receive: 0x00BBGGRR.
#pragma once

#include <QString>

#include <cstdint>

// Red in the low byte, then green and blue; the high byte is unused.
using ScreenColour = std::uint32_t;

constexpr ScreenColour MakeScreenColour(int red, int green, int blue) {
    return static_cast<ScreenColour>(red & 0xFF) | static_cast<ScreenColour>(green & 0xFF) << 8 |
           static_cast<ScreenColour>(blue & 0xFF) << 16;
}
constexpr int RedOf(ScreenColour colour) {
    return static_cast<int>(colour & 0xFF);
}
constexpr int GreenOf(ScreenColour colour) {
    return static_cast<int>(colour >> 8 & 0xFF);
}
constexpr int BlueOf(ScreenColour colour) {
    return static_cast<int>(colour >> 16 & 0xFF);
}

// The form shown to users, for example "#FF8000".
QString ScreenColourToText(ScreenColour colour);
