/*
 * Keeps the program's settings in a per-user INI file under the group "1x20", opening a fresh
 * QSettings for every call through Store. Values are written as text or numbers and read back
 * through their string form, so each typed getter parses text and falls back to its own default
 * when the key is missing or does not parse. Most getters and setters pair one fixed key with the
 * generic read and write helpers; page size, libraries, colours and the size limit do their own
 * parsing.
 */
#include "shell/services/registry.h"

#include <QSettings>

namespace {

// One QSettings per call keeps the store free of shared state; QSettings
// caches the file per process, so this costs little.
class Store {
public:
    // Organisation and application names fix where the file lives; beginGroup makes every key used
    // afterwards relative to the group.
    Store()
        : settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Corvessa"),
                   QStringLiteral("Corvessa")) {
        settings.beginGroup(QStringLiteral("1x20"));
    }
    QSettings settings;
};

} // namespace

COrvikRegistry::COrvikRegistry() = default;

// Reports the INI file path that QSettings chose for this organisation and application.
QString COrvikRegistry::StoreFilePath() {
    return Store().settings.fileName();
}

// Looks inside the group only, like every other call.
bool COrvikRegistry::Contains(const QString& name) const {
    return Store().settings.contains(name);
}

void COrvikRegistry::Remove(const QString& name) {
    Store().settings.remove(name);
}

QString COrvikRegistry::ReadString(const QString& name, const QString& fallback) const {
    Store store;
    const QVariant value = store.settings.value(name);
    // A stored empty string is returned as is; only a missing key gives the fallback.
    return value.isValid() ? value.toString() : fallback;
}

void COrvikRegistry::WriteString(const QString& name, const QString& value) {
    Store().settings.setValue(name, value);
}

int COrvikRegistry::ReadNumber(const QString& name, int fallback) const {
    Store store;
    bool ok = false;
    // Base 0 follows C prefixes: "0x1F" reads as 31 and "017" as 15; text out of int range or not
    // a number gives the fallback.
    const int value = store.settings.value(name).toString().toInt(&ok, 0);
    return ok ? value : fallback;
}

void COrvikRegistry::WriteNumber(const QString& name, int value) {
    Store().settings.setValue(name, value);
}

bool COrvikRegistry::ReadFlag(const QString& name, bool fallback) const {
    Store store;
    bool ok = false;
    const int value = store.settings.value(name).toString().toInt(&ok, 0);
    // Any nonzero number is true; text such as "true" does not parse and gives the fallback.
    return ok ? value != 0 : fallback;
}

void COrvikRegistry::WriteFlag(const QString& name, bool value) {
    // Stored as 1 or 0, which ReadFlag's number parse takes back.
    Store().settings.setValue(name, value ? 1 : 0);
}

std::optional<double> COrvikRegistry::ReadReal(const QString& name) const {
    Store store;
    bool ok = false;
    const double value = store.settings.value(name).toString().toDouble(&ok);
    // A missing or unparsable value gives nullopt, which leaves each caller to pick its own
    // default.
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

void COrvikRegistry::WriteReal(const QString& name, double value) {
    // "%lg": reals are kept in the settings file with six significant digits.
    Store().settings.setValue(name, QString::asprintf("%lg", value));
}

bool COrvikRegistry::HasPageSize() const {
    return Contains(QStringLiteral("PageSize"));
}

std::optional<QSize> COrvikRegistry::GetPageSize() const {
    const QString text = ReadString(QStringLiteral("PageSize"), QString());
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) {
        return std::nullopt;
    }
    // "210, 297" gives 210 by 297; a side that does not parse becomes 0, and text without a comma
    // gives nullopt.
    return QSize(text.left(comma).trimmed().toInt(), text.mid(comma + 1).trimmed().toInt());
}

void COrvikRegistry::SetPageSize(QSize size) {
    // Written without a space, such as "210,297".
    WriteString(QStringLiteral("PageSize"),
                QStringLiteral("%1,%2").arg(size.width()).arg(size.height()));
}

double COrvikRegistry::GetPrintScaleFactor() const {
    // 100 when the key is missing or unparsable.
    return ReadReal(QStringLiteral("PrintScaleFactor")).value_or(100.0);
}
void COrvikRegistry::SetPrintScaleFactor(double value) {
    WriteReal(QStringLiteral("PrintScaleFactor"), value);
}
bool COrvikRegistry::GetPrintBandW() const {
    return ReadFlag(QStringLiteral("PrintBandW"), false);
}
void COrvikRegistry::SetPrintBandW(bool value) {
    WriteFlag(QStringLiteral("PrintBandW"), value);
}
bool COrvikRegistry::GetMdiMaximize() const {
    return ReadFlag(QStringLiteral("MdiMaximize"), false);
}
void COrvikRegistry::SetMdiMaximize(bool value) {
    WriteFlag(QStringLiteral("MdiMaximize"), value);
}
bool COrvikRegistry::GetMaximize() const {
    return ReadFlag(QStringLiteral("Maximize"), false);
}
void COrvikRegistry::SetMaximize(bool value) {
    WriteFlag(QStringLiteral("Maximize"), value);
}

QStringList COrvikRegistry::GetLibraries() const {
    const QString text = ReadString(QStringLiteral("Libraries"), QString());
    // Checked first because splitting empty text would give one empty entry instead of none.
    if (text.isEmpty()) {
        return {};
    }
    // Entries are not trimmed, and a name that itself holds a comma comes back as two.
    return text.split(QLatin1Char(','));
}
void COrvikRegistry::SetLibraries(const QStringList& value) {
    WriteString(QStringLiteral("Libraries"), value.join(QLatin1Char(',')));
}

QString COrvikRegistry::GetInfo() const {
    return ReadString(QStringLiteral("Info"), QString());
}
void COrvikRegistry::SetInfo(const QString& storedForm) {
    WriteString(QStringLiteral("Info"), storedForm);
}
int COrvikRegistry::GetAutoSave() const {
    // Each getter carries its own default; here 10 when the key is unset or not a number.
    return ReadNumber(QStringLiteral("AutoSave"), 10);
}
void COrvikRegistry::SetAutoSave(int minutes) {
    WriteNumber(QStringLiteral("AutoSave"), minutes);
}
bool COrvikRegistry::GetShowDesignRulers() const {
    return ReadFlag(QStringLiteral("ShowDesignRulers"), true);
}
void COrvikRegistry::SetShowDesignRulers(bool value) {
    WriteFlag(QStringLiteral("ShowDesignRulers"), value);
}
int COrvikRegistry::GetHorizRulerSize() const {
    return ReadNumber(QStringLiteral("HorizRulerSize"), 7);
}
void COrvikRegistry::SetHorizRulerSize(int value) {
    WriteNumber(QStringLiteral("HorizRulerSize"), value);
}
int COrvikRegistry::GetVertRulerSize() const {
    return ReadNumber(QStringLiteral("VertRulerSize"), 5);
}
void COrvikRegistry::SetVertRulerSize(int value) {
    WriteNumber(QStringLiteral("VertRulerSize"), value);
}
int COrvikRegistry::GetShowGrid() const {
    return ReadNumber(QStringLiteral("ShowGrid"), 0);
}
void COrvikRegistry::SetShowGrid(int value) {
    WriteNumber(QStringLiteral("ShowGrid"), value);
}
int COrvikRegistry::GetUnits() const {
    return ReadNumber(QStringLiteral("Units"), 0);
}
void COrvikRegistry::SetUnits(int value) {
    WriteNumber(QStringLiteral("Units"), value);
}
std::optional<double> COrvikRegistry::GetGrid() const {
    return ReadReal(QStringLiteral("Grid"));
}
void COrvikRegistry::SetGrid(double value) {
    WriteReal(QStringLiteral("Grid"), value);
}
bool COrvikRegistry::GetAutoSnap() const {
    return ReadFlag(QStringLiteral("AutoSnap"), true);
}
void COrvikRegistry::SetAutoSnap(bool value) {
    WriteFlag(QStringLiteral("AutoSnap"), value);
}
double COrvikRegistry::GetGridSpacingF() const {
    return ReadReal(QStringLiteral("GridSpacingF")).value_or(50.0);
}
void COrvikRegistry::SetGridSpacingF(double value) {
    WriteReal(QStringLiteral("GridSpacingF"), value);
}
bool COrvikRegistry::GetGridSnap() const {
    return ReadFlag(QStringLiteral("GridSnap"), true);
}
void COrvikRegistry::SetGridSnap(bool value) {
    WriteFlag(QStringLiteral("GridSnap"), value);
}

std::uint32_t COrvikRegistry::GetColour(const QString& name, std::uint32_t builtIn) const {
    Store store;
    bool ok = false;
    // Read with base 0 so hex text such as "0xFF" works; the cast keeps only the low 32 bits of
    // larger values.
    const qulonglong value = store.settings.value(name).toString().toULongLong(&ok, 0);
    return ok ? static_cast<std::uint32_t>(value) : builtIn;
}
void COrvikRegistry::SetColour(const QString& name, std::uint32_t value) {
    // Written in decimal, which the base-0 read takes back unchanged.
    Store().settings.setValue(name, QString::number(value));
}
void COrvikRegistry::RemoveColour(const QString& name) {
    Remove(name);
}

int COrvikRegistry::GetBitmapType() const {
    return ReadNumber(QStringLiteral("BitmapType"), 0);
}
void COrvikRegistry::SetBitmapType(int value) {
    WriteNumber(QStringLiteral("BitmapType"), value);
}
int COrvikRegistry::GetBitmapScaling() const {
    return ReadNumber(QStringLiteral("BitmapScaling"), 100);
}
void COrvikRegistry::SetBitmapScaling(int value) {
    WriteNumber(QStringLiteral("BitmapScaling"), value);
}
bool COrvikRegistry::GetBitmapRotation() const {
    return ReadFlag(QStringLiteral("BitmapRotation"), false);
}
void COrvikRegistry::SetBitmapRotation(bool value) {
    WriteFlag(QStringLiteral("BitmapRotation"), value);
}
bool COrvikRegistry::GetBitmapActive() const {
    return ReadFlag(QStringLiteral("BitmapActive"), false);
}
void COrvikRegistry::SetBitmapActive(bool value) {
    WriteFlag(QStringLiteral("BitmapActive"), value);
}
int COrvikRegistry::GetPinLength() const {
    return ReadNumber(QStringLiteral("PinLength"), 30);
}
void COrvikRegistry::SetPinLength(int value) {
    WriteNumber(QStringLiteral("PinLength"), value);
}
int COrvikRegistry::GetPinNumberPos() const {
    return ReadNumber(QStringLiteral("PinNumberPos"), 0);
}
void COrvikRegistry::SetPinNumberPos(int value) {
    WriteNumber(QStringLiteral("PinNumberPos"), value);
}
bool COrvikRegistry::GetAutoDrag() const {
    return ReadFlag(QStringLiteral("AutoDrag"), true);
}
void COrvikRegistry::SetAutoDrag(bool value) {
    WriteFlag(QStringLiteral("AutoDrag"), value);
}
bool COrvikRegistry::GetAutoJunc() const {
    return ReadFlag(QStringLiteral("AutoJunc"), true);
}
void COrvikRegistry::SetAutoJunc(bool value) {
    WriteFlag(QStringLiteral("AutoJunc"), value);
}
int COrvikRegistry::GetAutoDragRange() const {
    return ReadNumber(QStringLiteral("AutoDragRange"), 15);
}
void COrvikRegistry::SetAutoDragRange(int value) {
    WriteNumber(QStringLiteral("AutoDragRange"), value);
}

QString COrvikRegistry::GetContainerKey() const {
    return ReadString(QStringLiteral("ContainerKey"), QString());
}
void COrvikRegistry::SetContainerKey(const QString& hex) {
    WriteString(QStringLiteral("ContainerKey"), hex);
}
QString COrvikRegistry::GetContainerIV() const {
    return ReadString(QStringLiteral("ContainerIV"), QString());
}
void COrvikRegistry::SetContainerIV(const QString& hex) {
    WriteString(QStringLiteral("ContainerIV"), hex);
}
std::int64_t COrvikRegistry::GetMaxUncompressedSize() const {
    Store store;
    bool ok = false;
    const qlonglong value =
        store.settings.value(QStringLiteral("MaxUncompressedSize")).toString().toLongLong(&ok);
    // Zero and negative values count as unset, as does text that is not a base-10 number.
    return ok && value > 0 ? value : kDefaultMaxUncompressedSize;
}
void COrvikRegistry::SetMaxUncompressedSize(std::int64_t bytes) {
    Store().settings.setValue(QStringLiteral("MaxUncompressedSize"),
                              QString::number(static_cast<qlonglong>(bytes)));
}
ContainerSettings COrvikRegistry::GetContainerSettings() const {
    // Gathers the stored key, IV and size limit into one ContainerSettings through WithOverrides.
    return ContainerSettings::WithOverrides(GetContainerKey(), GetContainerIV(),
                                            GetMaxUncompressedSize());
}

QString COrvikRegistry::GetVendorWebAddress() const {
    // The built-in address serves only when the key is missing; a stored empty address is returned
    // as it is.
    return ReadString(QStringLiteral("VendorWebAddress"),
                      QString::fromLatin1(kDefaultVendorWebAddress));
}
void COrvikRegistry::SetVendorWebAddress(const QString& url) {
    WriteString(QStringLiteral("VendorWebAddress"), url);
}
