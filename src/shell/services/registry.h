#pragma once

#include "storage/streams/container_settings.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The vendor's web site, used when the setting is absent.
inline constexpr const char* kDefaultVendorSite = "https://www.corvessa.example";

// The settings table: one row per value, named as in the store, with its C++
// type and the default a getter gives when the value is absent or
// unreadable. OPTIONAL rows have no default; their getters give nullopt.
// Each type has one encoding in the store:
//   int          number, decimal (or 0x hexadecimal)
//   bool         flag, a number read as true when not 0, written 0 or 1
//   double       real, written "%lg" (six significant digits)
//   QString      text as it is
//   QStringList  items joined by ','; an empty text is an empty list
//   QSize        "width,height"; unreadable without a ','
//   std::int64_t a byte count, decimal; unreadable unless above 0
#define CORVESSA_SETTINGS(SETTING, OPTIONAL)                                                       \
    OPTIONAL(QSize, PageSize)                                                                      \
    SETTING(double, PrintScaleFactor, 100.0)                                                       \
    SETTING(bool, PrintBandW, false)                                                               \
    SETTING(bool, MdiMaximize, false)                                                              \
    SETTING(bool, Maximize, false)                                                                 \
    SETTING(QStringList, Libraries, QStringList())                                                 \
    SETTING(QString, Info, QString())                                                              \
    /* Information files are written in UTF-8 instead of the Chinese code */                       \
    /* page (GBK) that spreadsheets on Windows read. */                                            \
    SETTING(bool, InfoFilesInUtf8, false)                                                          \
    SETTING(int, AutoSave, 10)                                                                     \
    SETTING(bool, ShowDesignRulers, true)                                                          \
    SETTING(int, HorizRulerSize, 7)                                                                \
    SETTING(int, VertRulerSize, 5)                                                                 \
    SETTING(int, ShowGrid, 0)                                                                      \
    SETTING(int, Units, 0)                                                                         \
    OPTIONAL(double, Grid)                                                                         \
    SETTING(bool, AutoSnap, true)                                                                  \
    SETTING(double, GridSpacingF, 50.0)                                                            \
    SETTING(bool, GridSnap, true)                                                                  \
    SETTING(int, BitmapType, 0)                                                                    \
    SETTING(int, BitmapScaling, 100)                                                               \
    SETTING(bool, BitmapRotation, false)                                                           \
    SETTING(bool, BitmapActive, false)                                                             \
    SETTING(int, PinLength, 30)                                                                    \
    SETTING(int, PinNumberPos, 0)                                                                  \
    SETTING(bool, AutoDrag, true)                                                                  \
    SETTING(bool, AutoJunc, true)                                                                  \
    SETTING(int, AutoDragRange, 15)                                                                \
    /* The container's cipher key and second value as hexadecimal text, and */                    \
    /* the cap on the uncompressed size of a container read. */                                   \
    SETTING(QString, ContainerKey, QString())                                                      \
    SETTING(QString, ContainerIV, QString())                                                       \
    SETTING(std::int64_t, MaxUncompressedSize, kDefaultMaxUncompressedSize)                        \
    /* How deep the elements of a design may nest; deeper ones are not read. */                   \
    SETTING(int, MostElementDepth, kDefaultMostElementDepth)                                       \
    /* The vendor's web site (scheme and host), named in file comments; its */                    \
    /* pages and the templates of "qvlt://" links are on it. */                                   \
    SETTING(QString, VendorSite, QString::fromLatin1(kDefaultVendorSite))                          \
    /* The scheme over which templates of "qvlt://" links are fetched. */                         \
    SETTING(QString, TemplateDownloadScheme, QStringLiteral("https"))                              \
    /* The main window's bar layout, as the window saves it, in base 64. */                        \
    SETTING(QString, Settings, QString())

// The program's settings store: every persistent setting is one value in an
// INI file under the organisation "Corvessa", application "Corvessa", group
// "1x20". The process holds one copy of it in memory, read from the file on
// first use; a setter changes the copy, and only a value that really changes
// is written back, by Sync. Every COrvikRegistry is a view of that one copy.
// Tests point the store at a temporary folder with QSettings::setPath before
// its first use.
class COrvikRegistry {
public:
#define CORVESSA_DECLARE_SETTING(Type, Name, Default)                                              \
    Type Get##Name() const;                                                                        \
    void Set##Name(Type value);
#define CORVESSA_DECLARE_OPTIONAL_SETTING(Type, Name)                                              \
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

    // The container's key pair and read cap: the built-in values overridden
    // by ContainerKey, ContainerIV and MaxUncompressedSize where those are
    // valid.
    ContainerSettings GetContainerSettings() const;

    // Raw access for values that belong to no typed accessor yet.
    bool Contains(const QString& name) const;
    void Remove(const QString& name);

    // Writes the values changed since the last sync to the file (nothing
    // when none changed) and takes in what other processes wrote meanwhile.
    // The shell calls it when a dialog closes and at exit.
    static void Sync();

    // Where the store lives on disk (for messages and tests).
    static QString StoreFilePath();
};
