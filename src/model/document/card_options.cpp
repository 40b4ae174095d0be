/*
 * Holds a card's options and the heads of its six resource lists. The constructor seeds the font,
 * line style and fill style lists with default entries. ApplySettings then copies the grid, units,
 * drawing colours and stored values from the settings object and leaves the lists alone. The other
 * methods either run one operation over every list or add and read font entries. New font entries
 * are added with load id -1.
 */
#include "model/document/card_options.h"

#include "base/graphics/device_font.h"
#include "base/graphics/font_lookup.h"
#include "base/services/registry.h"
#include "model/document/design_geometry.h"

#include <QFile>

#include <cmath>
#include <memory>

// The table is a function-local static, built on the first call and shared by every later call;
// ApplySettings walks it in id order.
const std::vector<DrawingColourEntry>& DrawingColourTable() {
    static const std::vector<DrawingColourEntry> table{
        {1, "COLOR_WIRE", ScreenColour(0xFF0000)},
        {2, "COLOR_BUS", ScreenColour(0x0000FF)},
        {3, "COLOR_JUNCTION", ScreenColour(0)},
        {4, "COLOR_NOCONNECT", ScreenColour(0)},
        {5, "COLOR_LABEL", ScreenColour(0x208000)},
        {6, "COLOR_POWER", ScreenColour(0)},
        {7, "COLOR_PIN", ScreenColour(0x4040C0)},
        {8, "COLOR_HIDDEN_PIN", ScreenColour(0x208020)},
        {9, "COLOR_BACKGROUND", ScreenColour(0xFFFFFF)},
    };
    return table;
}

CardOptions::CardOptions() {
    // Both default fonts start from DefaultCardFont with only the height changed, so the second
    // entry differs from the first only in its italic flag.
    LOGFONTW small = DefaultCardFont();
    small.lfHeight = -10;
    fonts.Add(std::make_unique<ListOfFonts>(small), -1);
    small.lfItalic = 1;
    fonts.Add(std::make_unique<ListOfFonts>(small), -1);
    // The defaults carry display colour 0 until a colour is set.
    auto dashed = std::make_unique<ListOfStyles>(1, kDefaultLineThickness, styles.colour);
    dashed->displayColour = ScreenColour();
    styles.Add(std::move(dashed), -1);
    auto solid = std::make_unique<ListOfFillStyles>(kFillSolid, fillStyles.colour);
    solid->displayColour = ScreenColour();
    fillStyles.Add(std::move(solid), -1);
}

// A colour is looked up by its value name, with the entry's built-in value as the fallback. The
// map is keyed by id, so a second call overwrites the nine colours rather than adding more.
void CardOptions::ApplySettings(const COrvikRegistry& settings) {
    showGrid = settings.GetShowGrid() != 0;
    units = settings.GetUnits();
    for (const DrawingColourEntry& entry : DrawingColourTable()) {
        drawingColours[entry.id] = ScreenColour(
            settings.GetColour(QString::fromLatin1(entry.valueName), entry.builtIn.value));
    }
    pinLength = settings.GetPinLength();
    pinNumberPos = settings.GetPinNumberPos();
    autoSnap = settings.GetAutoSnap();
    autoDrag = settings.GetAutoDrag();
    autoJunc = settings.GetAutoJunc();
    autoDragRange = settings.GetAutoDragRange();
}

// Runs the same clear on each of the six lists so that no list keeps used marks from an earlier
// save.
void CardOptions::ClearAllUsed() {
    fonts.ClearUsed();
    styles.ClearUsed();
    fillStyles.ClearUsed();
    metaFiles.ClearUsed();
    fontResources.ClearUsed();
    symbols.ClearUsed();
}

void CardOptions::ResetAllLoadIds() {
    fonts.ResetLoadIds();
    styles.ResetLoadIds();
    fillStyles.ResetLoadIds();
    metaFiles.ResetLoadIds();
    fontResources.ResetLoadIds();
    symbols.ResetLoadIds();
}

int CardOptions::AddFont(const LOGFONTW& font, int loadId) {
    return fonts.Add(std::make_unique<ListOfFonts>(font), loadId);
}

// The font is copied, so the source entry is unchanged. The height change is truncated toward
// zero: with lfHeight -10, a change of 2.7 gives -8 and a change of -2.7 gives -12.
int CardOptions::DeriveFont(int index, double heightChange, int width) {
    LOGFONTW font = fonts.Get(index).font;
    font.lfHeight += static_cast<std::int32_t>(std::trunc(heightChange));
    if (width != 0) {
        font.lfWidth = width;
    }
    return AddFont(font, -1);
}

// The measured width is stored in the entry itself, so a later DeriveFont of this entry with width
// 0 copies it. If the measurement gives 0, it is repeated on every call.
int CardOptions::AverageFontWidth(int index) {
    ListOfFonts& entry = fonts.Get(index);
    if (entry.font.lfWidth == 0) {
        entry.font.lfWidth = DeviceFont(entry.font).AverageCharWidth();
    }
    return entry.font.lfWidth;
}

// An empty path or a file that fails to open still adds an entry with the face name and empty
// bytes.
int CardOptions::AddFontResource(const QString& face, int loadId) {
    QByteArray fileBytes;
    const QString path = FindFontFile(face);
    if (!path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            fileBytes = file.readAll();
        }
    }
    // The face is installed here already, so the entry only carries the
    // bytes into the file.
    return fontResources.Add(std::make_unique<ListOfFontResource>(face, fileBytes), loadId);
}

// The walk starts at the fontResources head, so the head entry counts too. Each node is cast to
// ListOfFontResource. Names are appended to the list, which is not cleared first.
int CardOptions::FontResourceNames(QStringList& names) const {
    int appended = 0;
    for (const CDocResource* walk = &fontResources; walk != nullptr; walk = walk->next.get()) {
        const QString& face = static_cast<const ListOfFontResource*>(walk)->faceName;
        if (!face.isEmpty()) {
            names.append(face);
            ++appended;
        }
    }
    return appended;
}

// For example, kUnitsInches gives kDesignUnitsPerInch, and a value such as 2 gives 1.0, so
// coordinates stay in design units.
double DesignUnitsPerUnit(int units) {
    switch (units) {
    case kUnitsMillimetres:
        return kDesignUnitsPerMillimetre;
    case kUnitsInches:
        return kDesignUnitsPerInch;
    default:
        return 1.0;
    }
}
