// The colour a design stores: four process inks in one 32-bit value.
#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <functional>

// One byte per ink: cyan in the low byte, then magenta, yellow and black in
// the high byte; the memory layout is exactly an 8-bit CMYK pixel. A type of
// its own, so that a screen colour cannot be passed where inks are meant.
struct CmykColour {
    std::uint32_t value = 0;

    constexpr CmykColour() = default;
    constexpr explicit CmykColour(std::uint32_t bits) : value(bits) {}

    friend constexpr auto operator<=>(CmykColour, CmykColour) = default;
};
static_assert(sizeof(CmykColour) == sizeof(std::uint32_t));

// Colours are remembered by value in hashed maps.
template <>
struct std::hash<CmykColour> {
    std::size_t operator()(CmykColour colour) const noexcept {
        return std::hash<std::uint32_t>()(colour.value);
    }
};

constexpr CmykColour MakeCmyk(int cyan, int magenta, int yellow, int black) {
    return CmykColour(static_cast<std::uint32_t>(cyan & 0xFF) |
                      static_cast<std::uint32_t>(magenta & 0xFF) << 8 |
                      static_cast<std::uint32_t>(yellow & 0xFF) << 16 |
                      static_cast<std::uint32_t>(black & 0xFF) << 24);
}
constexpr int CyanOf(CmykColour colour) {
    return static_cast<int>(colour.value & 0xFF);
}
constexpr int MagentaOf(CmykColour colour) {
    return static_cast<int>(colour.value >> 8 & 0xFF);
}
constexpr int YellowOf(CmykColour colour) {
    return static_cast<int>(colour.value >> 16 & 0xFF);
}
constexpr int BlackOf(CmykColour colour) {
    return static_cast<int>(colour.value >> 24 & 0xFF);
}

// Users see and type inks as whole percentages.
constexpr int InkToPercent(int ink) {
    return ink * 100 / 255;
}
constexpr int PercentToInk(int percent) {
    return percent * 255 / 100;
}

// Design files hold CMYK as upper-case hexadecimal of at least six digits.
QString CmykToText(CmykColour colour);
// Reads hexadecimal up to the first character that is not a hex digit; an
// optional "0x" prefix and leading blanks are accepted, too many digits
// saturate at 0xFFFFFFFF. The one reader of colour text: the colour
// attributes and elements of design files are read with it too.
CmykColour CmykFromText(const QString& text);
