// Reduction of a 24-bit image to at most 256 colours by median cut over a
// histogram of 5-bit-per-channel bins.
#pragma once

#include "base/graphics/dib_section.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr int kLargestQuantisedSide = 2000;

struct PaletteColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const PaletteColour&) const = default;
};

struct QuantisedImage {
    // One palette index per pixel, rows top-down.
    std::vector<std::uint8_t> indexes;
    // Entries beyond the colours used are black.
    std::array<PaletteColour, 256> palette{};
    int coloursUsed = 0;
};

// None for images wider or taller than 2000 pixels.
std::optional<QuantisedImage> QuantiseMedianCut(const DibSection& image);
