#pragma once

#include <concepts>
#include <cstdint>

// A 24-bit RGB value, written as six (or more) hexadecimal digits.
struct XmlColour {
    std::uint32_t rgb = 0;
    friend bool operator==(XmlColour, XmlColour) = default;
};

// A point in design units (5 to the millimetre); files hold millimetres.
template <typename T>
concept XmlPoint = requires(T point) {
    { point.x } -> std::convertible_to<double>;
    { point.y } -> std::convertible_to<double>;
};

inline constexpr double kDesignUnitsPerMillimetre = 5.0;
