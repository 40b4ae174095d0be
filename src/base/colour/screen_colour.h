// The colour the screen, images and printers receive: 0x00BBGGRR.
#pragma once

#include <QString>

#include <compare>
#include <cstdint>

// Red in the low byte, then green and blue; the high byte is unused. A type
// of its own, so that inks cannot be passed where a screen colour is meant.
struct ScreenColour {
    std::uint32_t value = 0;

    constexpr ScreenColour() = default;
    constexpr explicit ScreenColour(std::uint32_t bits) : value(bits) {}

    friend constexpr auto operator<=>(ScreenColour, ScreenColour) = default;
};
static_assert(sizeof(ScreenColour) == sizeof(std::uint32_t));

constexpr ScreenColour MakeScreenColour(int red, int green, int blue) {
    return ScreenColour(static_cast<std::uint32_t>(red & 0xFF) |
                        static_cast<std::uint32_t>(green & 0xFF) << 8 |
                        static_cast<std::uint32_t>(blue & 0xFF) << 16);
}
constexpr int RedOf(ScreenColour colour) {
    return static_cast<int>(colour.value & 0xFF);
}
constexpr int GreenOf(ScreenColour colour) {
    return static_cast<int>(colour.value >> 8 & 0xFF);
}
constexpr int BlueOf(ScreenColour colour) {
    return static_cast<int>(colour.value >> 16 & 0xFF);
}

// The form shown to users, for example "#FF8000".
QString ScreenColourToText(ScreenColour colour);
