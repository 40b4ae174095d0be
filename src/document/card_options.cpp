/*
 * Builds a card's options from the settings. The fixed colour table gives each drawing colour an
 * id, a settings name and a built-in value, and FromSettings fills the colour map from that table.
 */
#include "document/card_options.h"

#include "document/registry.h"

const std::vector<DrawingColourEntry>& DrawingColourTable() {
    // Built once on first use and shared by every caller; the ids run 1 to 9.
    static const std::vector<DrawingColourEntry> table{
        {1, "COLOR_WIRE", 0xFF0000},       {2, "COLOR_BUS", 0x0000FF},
        {3, "COLOR_JUNCTION", 0},          {4, "COLOR_NOCONNECT", 0},
        {5, "COLOR_LABEL", 0x208000},      {6, "COLOR_POWER", 0},
        {7, "COLOR_PIN", 0x4040C0},        {8, "COLOR_HIDDEN_PIN", 0x208020},
        {9, "COLOR_BACKGROUND", 0xFFFFFF},
    };
    return table;
}

CardOptions CardOptions::FromSettings(const COrvikRegistry& settings) {
    CardOptions options;
    // Any nonzero setting turns the grid on.
    options.showGrid = settings.GetShowGrid() != 0;
    options.units = settings.GetUnits();
    for (const DrawingColourEntry& entry : DrawingColourTable()) {
        // Each colour is looked up by its value name with the built-in value passed along, and
        // stored under its id.
        options.drawingColours[entry.id] =
            settings.GetColour(QString::fromLatin1(entry.valueName), entry.builtIn);
    }
    // These values are copied as read, with no range checks.
    options.pinLength = settings.GetPinLength();
    options.pinNumberPos = settings.GetPinNumberPos();
    options.autoSnap = settings.GetAutoSnap();
    options.autoDrag = settings.GetAutoDrag();
    options.autoJunc = settings.GetAutoJunc();
    options.autoDragRange = settings.GetAutoDragRange();
    return options;
}
