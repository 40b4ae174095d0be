#pragma once

#include "base/streams/container_settings.h"
#include "base/streams/xml_reader.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The vendor's web site, used when the setting is absent.
inline constexpr const char* kDefaultVendorSite = "https://www.corvessa.example";

// The range a numeric setting is clamped to when it is read: a value out of
// it, which only a hand-edited or hostile store holds, is taken to its
// nearer end, so that no caller multiplies, recurses or allocates by it
// unchecked.
template <typename Type> struct SettingRange {
    Type lowest;
    Type highest;
};
template <typename Type> constexpr SettingRange<Type> Within(Type lowest, Type highest) {
    return {lowest, highest};
}
// Texts, lists and flags: any value read is kept.
struct AnySettingValue {};

// The autosave interval in minutes; 0 is off.
inline constexpr SettingRange<int> kAutoSaveMinutes = Within(0, 60);
// Guides of a new card, in each direction.
inline constexpr SettingRange<int> kRulerDivisions = Within(1, 26);
// The export scale, in per cent.
inline constexpr SettingRange<int> kBitmapScaling = Within(1, 100);
// The export resolution in pixels to the inch; 0 exports at the scale.
inline constexpr SettingRange<int> kBitmapDpi = Within(0, 1200);
// What one design read from a file may hold (see the rows below).
inline constexpr SettingRange<int> kMostDesignObjects = Within(1000, 10'000'000);
inline constexpr SettingRange<int> kMostTextLength = Within(1000, 100'000'000);
inline constexpr SettingRange<int> kMostDesignMegapixels = Within(1, 4000);

// The settings table: one row per value, named as in the store, with its C++
// type, the default a getter gives when the value is absent or unreadable,
// and the range it is clamped to (for QSize, each side). OPTIONAL rows have
// no default; their getters give nullopt. Each type has one encoding in the
// store:
//   int          number, decimal (or 0x hexadecimal)
//   bool         flag, a number read as true when not 0, written 0 or 1
//   double       real, written "%lg" (six significant digits); NaN unreadable
//   QString      text as it is
//   QStringList  items joined by ','; an empty text is an empty list
//   QSize        "width,height"; unreadable without a ','
//   std::int64_t a byte count, decimal; unreadable unless above 0
#define CORVESSA_SETTINGS(SETTING, OPTIONAL)                                                       \
    /* Page width and height of new cards, in design units. */                                     \
    OPTIONAL(QSize, PageSize, Within(10, 100000))                                                  \
    SETTING(double, PrintScaleFactor, 100.0, Within(1.0, 1000.0))                                  \
    SETTING(bool, PrintBandW, false, AnySettingValue())                                            \
    SETTING(bool, MdiMaximize, false, AnySettingValue())                                           \
    SETTING(bool, Maximize, false, AnySettingValue())                                              \
    SETTING(QStringList, Libraries, QStringList(), AnySettingValue())                              \
    SETTING(QString, Info, QString(), AnySettingValue())                                           \
    /* Information files are written in UTF-8 instead of the Chinese code */                       \
    /* page (GBK) that spreadsheets on Windows read. */                                            \
    SETTING(bool, InfoFilesInUtf8, false, AnySettingValue())                                       \
    SETTING(int, AutoSave, 10, kAutoSaveMinutes)                                                   \
    SETTING(bool, ShowDesignRulers, true, AnySettingValue())                                       \
    SETTING(int, HorizRulerSize, 7, kRulerDivisions)                                               \
    SETTING(int, VertRulerSize, 5, kRulerDivisions)                                                \
    SETTING(int, ShowGrid, 0, Within(0, 1))                                                        \
    SETTING(int, Units, 0, Within(0, 2))                                                           \
    OPTIONAL(double, Grid, Within(1.0, 10000.0))                                                   \
    SETTING(bool, AutoSnap, true, AnySettingValue())                                               \
    /* In tenths of a design unit. */                                                              \
    SETTING(double, GridSpacingF, 50.0, Within(1.0, 10000.0))                                      \
    SETTING(bool, GridSnap, true, AnySettingValue())                                               \
    SETTING(int, BitmapType, 0, Within(0, 1))                                                      \
    SETTING(int, BitmapScaling, 100, kBitmapScaling)                                               \
    SETTING(bool, BitmapRotation, false, AnySettingValue())                                        \
    SETTING(bool, BitmapActive, false, AnySettingValue())                                          \
    SETTING(int, BitmapDpi, 0, kBitmapDpi)                                                         \
    /* Pictures of every card of the design, one file a card. */                                   \
    SETTING(bool, BitmapAllCards, false, AnySettingValue())                                        \
    SETTING(int, PinLength, 30, Within(1, 1000))                                                   \
    SETTING(int, PinNumberPos, 0, Within(0, 1000))                                                 \
    SETTING(bool, AutoDrag, true, AnySettingValue())                                               \
    SETTING(bool, AutoJunc, true, AnySettingValue())                                               \
    SETTING(int, AutoDragRange, 15, Within(0, 1000))                                               \
    /* The container's cipher key and second value as hexadecimal text, and */                     \
    /* the cap on the uncompressed size of a container read. */                                    \
    SETTING(QString, ContainerKey, QString(), AnySettingValue())                                   \
    SETTING(QString, ContainerIV, QString(), AnySettingValue())                                    \
    SETTING(std::int64_t, MaxUncompressedSize, kDefaultMaxUncompressedSize,                        \
            Within(kLeastMaxUncompressedSize, kMostMaxUncompressedSize))                           \
    /* How deep the elements of a design may nest; deeper ones are not read. */                    \
    SETTING(int, MostElementDepth, kDefaultMostElementDepth,                                       \
            Within(kLeastElementDepthLimit, kMostElementDepthLimit))                               \
    /* What one design read from a file may hold, so that a small file */                          \
    /* cannot make reading, drawing or writing it take minutes and */                              \
    /* gigabytes: objects on all its cards (members of groups included), */                        \
    /* characters in the longest text of one object, and millions of pixels */                     \
    /* of its different pictures decoded. A design past one is not read. */                        \
    SETTING(int, MostDesignObjects, 200'000, kMostDesignObjects)                                   \
    SETTING(int, MostTextLength, 1'000'000, kMostTextLength)                                       \
    SETTING(int, MostDesignMegapixels, 200, kMostDesignMegapixels)                                 \
    /* The vendor's web site (scheme and host), named in file comments; its */                     \
    /* pages and the templates of "qvlt://" links are on it. */                                    \
    SETTING(QString, VendorSite, QString::fromLatin1(kDefaultVendorSite), AnySettingValue())       \
    /* The scheme over which templates of "qvlt://" links are fetched. */                          \
    SETTING(QString, TemplateDownloadScheme, QStringLiteral("https"), AnySettingValue())           \
    /* The main window's bar layout, as the window saves it, in base 64. */                        \
    SETTING(QString, Settings, QString(), AnySettingValue())                                       \
    /* The limits of the check before print, each overriding its built-in */                       \
    /* value (PreflightLimits) when present and readable: pictures' */                             \
    /* resolution for an error and for a warning (pixels to the inch), the */                      \
    /* smallest text (points), the thinnest line, the safe zone and the */                         \
    /* smallest QR module (millimetres), the most ink (per cent). */                               \
    OPTIONAL(double, PreflightErrorPpi, Within(1.0, 2400.0))                                       \
    OPTIONAL(double, PreflightWarningPpi, Within(1.0, 2400.0))                                     \
    OPTIONAL(double, PreflightSmallestTextPt, Within(0.0, 72.0))                                   \
    OPTIONAL(double, PreflightThinnestLineMm, Within(0.0, 10.0))                                   \
    OPTIONAL(double, PreflightSafeZoneMm, Within(0.0, 20.0))                                       \
    OPTIONAL(double, PreflightMostInkPercent, Within(0.0, 400.0))                                  \
    OPTIONAL(double, PreflightSmallestQrModuleMm, Within(0.0, 10.0))

// The program's settings store: every persistent setting is one value in an
// INI file under the organisation "Corvessa", application "Corvessa", group
// "1x20". The process holds one copy of it in memory, read from the file on
// first use; reading never touches the file. A setter changes the copy, and
// only a value that really changes is written back, by Sync, which the
// application's event loop runs at most kWriteDelayMs after a change. Every
// COrvikRegistry is a view of that one copy. Tests point the store at a
// temporary folder with QSettings::setPath before its first use.
class COrvikRegistry {
public:
    static constexpr int kWriteDelayMs = 500;

#define CORVESSA_DECLARE_SETTING(Type, Name, Default, Range)                                       \
    Type Get##Name() const;                                                                        \
    void Set##Name(Type value);
#define CORVESSA_DECLARE_OPTIONAL_SETTING(Type, Name, Range)                                       \
    std::optional<Type> Get##Name() const;                                                         \
    void Set##Name(Type value);
    CORVESSA_SETTINGS(CORVESSA_DECLARE_SETTING, CORVESSA_DECLARE_OPTIONAL_SETTING)
#undef CORVESSA_DECLARE_SETTING
#undef CORVESSA_DECLARE_OPTIONAL_SETTING

    // Whether "PageSize" is present; its absence marks the first run.
    bool HasPageSize() const;

    // Drawing colours by their value name ("COLOR_WIRE" ...), 0x00BBGGRR.
    std::uint32_t GetColour(const QString& name, std::uint32_t builtIn) const;
    void SetColour(const QString& name, std::uint32_t value);
    void RemoveColour(const QString& name);

    // The recently opened or saved design files, latest first: one value
    // each, "RecentFile1" on, so that any character of a path is kept.
    QStringList GetRecentFiles() const;
    void SetRecentFiles(const QStringList& paths);

    // The container's key pair and read cap: the built-in values overridden
    // by ContainerKey, ContainerIV and MaxUncompressedSize where those are
    // valid.
    ContainerSettings GetContainerSettings() const;

    // Raw access for values that belong to no typed accessor yet.
    bool Contains(const QString& name) const;
    void Remove(const QString& name);

    // Writes the values changed since the last sync to the file (nothing
    // when none changed) and takes in what other processes wrote meanwhile.
    // Runs on its own after a change; the shell also calls it when a dialog
    // closes and at exit, and tools without an event loop when they end.
    static void Sync();

    // Where the store lives on disk (for messages and tests).
    static QString StoreFilePath();
};
