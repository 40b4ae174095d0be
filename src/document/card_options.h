#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class COrvikRegistry;

// Units in which the status bar shows coordinates.
inline constexpr int kUnitsMillimetres = 0;
inline constexpr int kUnitsInches = 1;

// One drawing colour of the options block: id, value name in the settings and
// the file, and the built-in value (0x00BBGGRR).
struct DrawingColourEntry {
    int id;
    const char* valueName;
    std::uint32_t builtIn;
};

// The nine drawing colours in id order.
const std::vector<DrawingColourEntry>& DrawingColourTable();

// The options of a card, with defaults taken from the settings when the card
// is created.
struct CardOptions {
    bool showGrid = false;
    int units = kUnitsMillimetres; // 0 mm, 1 inch, other values design units

    // Resource indexes last used per kind code; StartEditing of a kind writes
    // them and TakeCurrentDefaults reads them.
    std::map<int, int> currentFont;
    std::map<int, int> currentLineStyle;
    std::map<int, int> currentFill;

    // Colour id -> 0x00BBGGRR.
    std::map<int, std::uint32_t> drawingColours;

    // Kept as stored values only; nothing on a card uses them.
    int pinLength = 30;
    int pinNumberPos = 0;
    bool autoSnap = true;
    bool autoDrag = true;
    bool autoJunc = true;
    int autoDragRange = 15;

    // The card's resource lists (fonts, line styles, fill styles, pictures,
    // embedded fonts) belong to this block as well and are added with them.

    static CardOptions FromSettings(const COrvikRegistry& settings);
};
