#pragma once

#include "storage/streams/container_settings.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The program's settings store: every persistent setting is one value in an
// INI file under the organisation "Corvessa", application "Corvessa", group
// "1x20". Each value has one typed getter, taking the built-in default when the
// value is absent or unreadable, and one setter. Tests point the store at a
// temporary folder with QSettings::setPath.
class COrvikRegistry {
public:
    COrvikRegistry();

    // Whether "PageSize" could be read; its absence marks the first run.
    bool HasPageSize() const;
    // "PageSize" as width,height; nullopt when absent or without a comma.
    std::optional<QSize> GetPageSize() const;
    void SetPageSize(QSize size);

    double GetPrintScaleFactor() const;
    void SetPrintScaleFactor(double value);
    bool GetPrintBandW() const;
    void SetPrintBandW(bool value);
    bool GetMdiMaximize() const;
    void SetMdiMaximize(bool value);
    bool GetMaximize() const;
    void SetMaximize(bool value);
    QStringList GetLibraries() const;
    void SetLibraries(const QStringList& value);
    QString GetInfo() const;
    void SetInfo(const QString& storedForm);
    int GetAutoSave() const;
    void SetAutoSave(int minutes);
    bool GetShowDesignRulers() const;
    void SetShowDesignRulers(bool value);
    int GetHorizRulerSize() const;
    void SetHorizRulerSize(int value);
    int GetVertRulerSize() const;
    void SetVertRulerSize(int value);
    int GetShowGrid() const;
    void SetShowGrid(int value);
    int GetUnits() const;
    void SetUnits(int value);
    std::optional<double> GetGrid() const;
    void SetGrid(double value);
    bool GetAutoSnap() const;
    void SetAutoSnap(bool value);
    double GetGridSpacingF() const;
    void SetGridSpacingF(double value);
    bool GetGridSnap() const;
    void SetGridSnap(bool value);
    // Drawing colours by their value name ("COLOR_WIRE" ...), 0x00BBGGRR.
    std::uint32_t GetColour(const QString& name, std::uint32_t builtIn) const;
    void SetColour(const QString& name, std::uint32_t value);
    void RemoveColour(const QString& name);
    int GetBitmapType() const;
    void SetBitmapType(int value);
    int GetBitmapScaling() const;
    void SetBitmapScaling(int value);
    bool GetBitmapRotation() const;
    void SetBitmapRotation(bool value);
    bool GetBitmapActive() const;
    void SetBitmapActive(bool value);
    int GetPinLength() const;
    void SetPinLength(int value);
    int GetPinNumberPos() const;
    void SetPinNumberPos(int value);
    bool GetAutoDrag() const;
    void SetAutoDrag(bool value);
    bool GetAutoJunc() const;
    void SetAutoJunc(bool value);
    int GetAutoDragRange() const;
    void SetAutoDragRange(int value);

    // Container cipher key and second value as hexadecimal text; empty when
    // absent, in which case the container uses its built-in pair.
    QString GetContainerKey() const;
    void SetContainerKey(const QString& hex);
    QString GetContainerIV() const;
    void SetContainerIV(const QString& hex);
    // Cap on the uncompressed size of a container read, in bytes.
    std::int64_t GetMaxUncompressedSize() const;
    void SetMaxUncompressedSize(std::int64_t bytes);
    // The container's key pair and read cap: the built-in values overridden
    // by the three settings above where those are valid.
    ContainerSettings GetContainerSettings() const;

    // The vendor's web address used in file comments and web links.
    QString GetVendorWebAddress() const;
    void SetVendorWebAddress(const QString& url);

    // Raw access for values that belong to no typed accessor yet.
    bool Contains(const QString& name) const;
    void Remove(const QString& name);

    // Where the store lives on disk (for messages and tests).
    static QString StoreFilePath();

private:
    QString ReadString(const QString& name, const QString& fallback) const;
    void WriteString(const QString& name, const QString& value);
    int ReadNumber(const QString& name, int fallback) const;
    void WriteNumber(const QString& name, int value);
    bool ReadFlag(const QString& name, bool fallback) const;
    void WriteFlag(const QString& name, bool value);
    std::optional<double> ReadReal(const QString& name) const;
    void WriteReal(const QString& name, double value);
};

// The default vendor web address, used when the setting is absent.
inline constexpr const char* kDefaultVendorWebAddress = "https://www.corvessa.example";
