#pragma once

#include "base/colour/screen_colour.h"
#include "model/document/kind_codes.h"
#include "model/document/list_of_fill_styles.h"
#include "model/document/list_of_font_resource.h"
#include "model/document/list_of_fonts.h"
#include "model/document/list_of_meta_files.h"
#include "model/document/list_of_styles.h"
#include "model/document/list_of_symbols.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class COrvikRegistry;

// Units in which the status bar shows coordinates.
inline constexpr int kUnitsMillimetres = 0;
inline constexpr int kUnitsInches = 1;

// Design units in one unit of the units option: 5 to the millimetre, 127 to
// the inch, and 1 for any other value (design units themselves).
double DesignUnitsPerUnit(int units);

// One drawing colour of the options block: id, value name in the settings and
// the file, and the built-in value (0x00BBGGRR).
struct DrawingColourEntry {
    int id;
    const char* valueName;
    ScreenColour builtIn;
};

// The nine drawing colours in id order.
const std::vector<DrawingColourEntry>& DrawingColourTable();

// The options of a card, with defaults taken from the settings when the card
// is created, and the card's resource lists, whose heads live here.
struct CardOptions {
    // The default resource entries of a new card.
    CardOptions();
    CardOptions(const CardOptions&) = delete;
    CardOptions& operator=(const CardOptions&) = delete;

    bool showGrid = false;
    int units = kUnitsMillimetres; // 0 mm, 1 inch, other values design units

    // Resource indexes last used per kind code; StartEditing of a kind writes
    // them and TakeCurrentDefaults reads them.
    std::map<ObjectKind, int> currentFont;
    std::map<ObjectKind, int> currentLineStyle;
    std::map<ObjectKind, int> currentFill;

    // Colour id -> 0x00BBGGRR.
    std::map<int, ScreenColour> drawingColours;

    // Kept as stored values only; nothing on a card uses them.
    int pinLength = 30;
    int pinNumberPos = 0;
    bool autoSnap = true;
    bool autoDrag = true;
    bool autoJunc = true;
    int autoDragRange = 15;

    ListOfFonts fonts;
    ListOfStyles styles;
    ListOfFillStyles fillStyles;
    ListOfMetaFiles metaFiles;
    ListOfFontResource fontResources;
    ListOfSymbols symbols;

    // Takes the grid, units, drawing colours and the stored values from the
    // settings; the resource lists are left alone.
    void ApplySettings(const COrvikRegistry& settings);

    // Before a save: objects mark what they use afterwards.
    void ClearAllUsed();
    // Once per card before its first resource element is read.
    void ResetAllLoadIds();

    // Font services.
    int AddFont(const LOGFONTW& font, int loadId);
    // A copy of the entry with its height changed by heightChange (truncated)
    // and, when width is not 0, that width; added as an editing entry.
    int DeriveFont(int index, double heightChange, int width);
    // The entry's width; when it is 0, measured once from the font and stored.
    int AverageFontWidth(int index);
    // An embedded-font entry holding the installed file of that face, or no
    // bytes when the face has none.
    int AddFontResource(const QString& face, int loadId);
    // Appends the non-empty face names of the embedded fonts; returns how many
    // were appended.
    int FontResourceNames(QStringList& names) const;
};
