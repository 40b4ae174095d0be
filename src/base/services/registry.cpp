/*
 * Backs COrvikRegistry's typed settings with an INI file that is read into one in-memory copy per
 * process. Getters decode the stored text, clamp it to the setting's range, and fall back to a
 * default, or to none, when the value is absent or unreadable. Setters encode the value, change
 * the copy only when the text differs, and then queue a delayed sync on the event loop. Sync
 * writes only the values that differ from the last reading of the file, removes deleted ones, and
 * reloads the file. A mutex guards the copy, so any thread may read or write it.
 */
#include "base/services/registry.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// The settings file, opened at the group that holds the program's values.
class StoreFile {
public:
    StoreFile()
        : settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Corvessa"),
                   QStringLiteral("Corvessa")) {
        // Every value lives in this one group of the file.
        settings.beginGroup(QStringLiteral("1x20"));
    }

    QHash<QString, QString> ReadAll() const {
        QHash<QString, QString> values;
        for (const QString& name : settings.childKeys()) {
            // Each value is kept as text; typed decoding happens on read.
            values.insert(name, settings.value(name).toString());
        }
        return values;
    }

    QSettings settings;
};

// The process's one copy of the store: the values as the program sees them,
// and as they stood in the file at the last sync, so that a sync writes only
// what really changed.
class StoreCopy {
public:
    static StoreCopy& Instance() {
        static StoreCopy copy;
        return copy;
    }

    std::optional<QString> Value(const QString& name) {
        const std::lock_guard<std::mutex> hold(lock);
        // The file is read on first use, not at start-up.
        LoadOnce();
        const auto found = values.constFind(name);
        if (found == values.constEnd()) {
            return std::nullopt;
        }
        return *found;
    }

    // Both return whether the copy changed.
    bool Write(const QString& name, const QString& text) {
        const std::lock_guard<std::mutex> hold(lock);
        LoadOnce();
        const auto found = values.constFind(name);
        // An unchanged text leaves the copy as it is, so no sync is scheduled.
        if (found != values.constEnd() && *found == text) {
            return false;
        }
        values.insert(name, text);
        return true;
    }

    bool Remove(const QString& name) {
        const std::lock_guard<std::mutex> hold(lock);
        LoadOnce();
        return values.remove(name) > 0;
    }

    void Sync() {
        const std::lock_guard<std::mutex> hold(lock);
        StoreFile file;
        // Before any read there is nothing to write, so the file is only loaded.
        if (loaded && values != synced) {
            for (auto value = values.cbegin(); value != values.cend(); ++value) {
                const auto before = synced.constFind(value.key());
                // Only new or changed values are written, so values that another process changed
                // stay untouched.
                if (before == synced.constEnd() || *before != value.value()) {
                    file.settings.setValue(value.key(), value.value());
                }
            }
            for (auto before = synced.cbegin(); before != synced.cend(); ++before) {
                // A name present at the last sync but gone from the copy was removed here, so it
                // is removed from the file too.
                if (!values.contains(before.key())) {
                    file.settings.remove(before.key());
                }
            }
            file.settings.sync();
            if (file.settings.status() != QSettings::NoError) {
                // A failed write is not reported; the copy keeps the values
                // and the next sync tries again.
                return;
            }
        }
        // After a successful write the copy becomes the file's contents, taking in values written
        // elsewhere.
        synced = file.ReadAll();
        values = synced;
        loaded = true;
    }

private:
    void LoadOnce() {
        if (!loaded) {
            synced = StoreFile().ReadAll();
            values = synced;
            loaded = true;
        }
    }

    std::mutex lock;
    bool loaded = false;
    QHash<QString, QString> values;
    QHash<QString, QString> synced;
};

// A change is written to the file by the application's event loop a short
// while after it is made, together with the changes made meanwhile, so that
// a crash loses no choice the user made and a burst of changes is one write.
// Without an application (tools that sync themselves) nothing is scheduled.
void ScheduleSync() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return;
    }
    // Queued onto the application's thread, so the timer and its static pointer are only touched
    // there.
    QMetaObject::invokeMethod(application, [] {
        static QPointer<QTimer> timer;
        // Made once, and made again only if it was destroyed; it is parented to the application.
        if (timer.isNull()) {
            timer = new QTimer(QCoreApplication::instance());
            timer->setSingleShot(true);
            timer->setInterval(COrvikRegistry::kWriteDelayMs);
            QObject::connect(timer, &QTimer::timeout, [] { COrvikRegistry::Sync(); });
        }
        // A running timer is not restarted, so a change waits at most one delay: changes at 0 and
        // at half the delay are both written when the first delay ends.
        if (!timer->isActive()) {
            timer->start();
        }
    });
}

// One encoding per type (see the settings table); Decode is false for a
// text that the encoding cannot read.
bool Decode(const QString& text, int& value) {
    bool ok = false;
    // Base 0 follows the C prefixes: '0x1F' is 31, and '017' is 15.
    const int number = text.toInt(&ok, 0);
    if (ok) {
        value = number;
    }
    return ok;
}
bool Decode(const QString& text, bool& value) {
    int number = 0;
    if (!Decode(text, number)) {
        return false;
    }
    // Any nonzero number is true, so '2' reads as true.
    value = number != 0;
    return true;
}
bool Decode(const QString& text, double& value) {
    bool ok = false;
    const double number = text.toDouble(&ok);
    // NaN would pass every clamp unchanged.
    ok = ok && !std::isnan(number);
    if (ok) {
        value = number;
    }
    return ok;
}
bool Decode(const QString& text, QString& value) {
    value = text;
    return true;
}
bool Decode(const QString& text, QStringList& value) {
    // An empty text is an empty list rather than one empty entry.
    value = text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
    return true;
}
bool Decode(const QString& text, QSize& value) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) {
        return false;
    }
    // Only the comma is required; an unreadable side reads as 0, so '800,x' gives 800 by 0.
    value = QSize(text.left(comma).trimmed().toInt(), text.mid(comma + 1).trimmed().toInt());
    return true;
}
bool Decode(const QString& text, std::int64_t& value) {
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    // Zero and negative numbers count as unreadable, so the default applies.
    if (!ok || number <= 0) {
        return false;
    }
    value = number;
    return true;
}
// Colours: any unsigned number, decimal or 0x hexadecimal, cut to 32 bits.
bool Decode(const QString& text, std::uint32_t& value) {
    bool ok = false;
    // '0x1FFFFFFFF' keeps only its low 32 bits, giving 0xFFFFFFFF.
    const qulonglong number = text.toULongLong(&ok, 0);
    if (ok) {
        value = static_cast<std::uint32_t>(number);
    }
    return ok;
}

QString Encode(int value) {
    return QString::number(value);
}
QString Encode(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
QString Encode(double value) {
    // %lg keeps six significant digits, so 1.23456789 is stored as 1.23457.
    return QString::asprintf("%lg", value);
}
QString Encode(const QString& value) {
    return value;
}
QString Encode(const QStringList& value) {
    return value.join(QLatin1Char(','));
}
QString Encode(QSize value) {
    return QStringLiteral("%1,%2").arg(value.width()).arg(value.height());
}
QString Encode(std::int64_t value) {
    return QString::number(value);
}
QString Encode(std::uint32_t value) {
    return QString::number(value);
}

template <typename Type>
std::optional<Type> Read(const QString& name) {
    const std::optional<QString> text = StoreCopy::Instance().Value(name);
    Type value{};
    // A missing value and an unreadable value both give none.
    if (!text || !Decode(*text, value)) {
        return std::nullopt;
    }
    return value;
}

template <typename Type> Type Clamped(Type value, AnySettingValue) {
    return value;
}
// Ranged settings clamp each read value between lowest and highest.
template <typename Type> Type Clamped(Type value, SettingRange<Type> range) {
    return std::clamp(value, range.lowest, range.highest);
}
// A size takes an int range and clamps its width and height separately.
QSize Clamped(QSize value, SettingRange<int> range) {
    return QSize(Clamped(value.width(), range), Clamped(value.height(), range));
}

template <typename Type, typename Range>
std::optional<Type> ReadClamped(const QString& name, Range range) {
    const std::optional<Type> value = Read<Type>(name);
    if (!value) {
        return std::nullopt;
    }
    return Clamped(*value, range);
}

template <typename Type>
void Write(const QString& name, const Type& value) {
    // A sync is scheduled only when the stored text actually changed.
    if (StoreCopy::Instance().Write(name, Encode(value))) {
        ScheduleSync();
    }
}

} // namespace

// Each value's name in the file is the setting's name as written, for example PageSize.
#define CORVESSA_DEFINE_SETTING(Type, Name, Default, Range)                                        \
    Type COrvikRegistry::Get##Name() const {                                                       \
        return ReadClamped<Type>(QStringLiteral(#Name), Range).value_or(Default);                  \
    }                                                                                              \
    void COrvikRegistry::Set##Name(Type value) {                                                   \
        Write(QStringLiteral(#Name), value);                                                       \
    }
// The optional form gives none instead of a default when the value is absent or unreadable.
#define CORVESSA_DEFINE_OPTIONAL_SETTING(Type, Name, Range)                                        \
    std::optional<Type> COrvikRegistry::Get##Name() const {                                        \
        return ReadClamped<Type>(QStringLiteral(#Name), Range);                                    \
    }                                                                                              \
    void COrvikRegistry::Set##Name(Type value) {                                                   \
        Write(QStringLiteral(#Name), value);                                                       \
    }
// CORVESSA_SETTINGS lists the settings, and one of the two macros expands each into a getter and a
// setter.
CORVESSA_SETTINGS(CORVESSA_DEFINE_SETTING, CORVESSA_DEFINE_OPTIONAL_SETTING)
#undef CORVESSA_DEFINE_SETTING
#undef CORVESSA_DEFINE_OPTIONAL_SETTING

bool COrvikRegistry::HasPageSize() const {
    // True once any text is stored under PageSize, even a text the getter cannot decode.
    return Contains(QStringLiteral("PageSize"));
}

std::uint32_t COrvikRegistry::GetColour(const QString& name, std::uint32_t builtIn) const {
    // Colours are stored under the caller's name and are not clamped; builtIn is used when the
    // value is absent or unreadable.
    return Read<std::uint32_t>(name).value_or(builtIn);
}
void COrvikRegistry::SetColour(const QString& name, std::uint32_t value) {
    Write(name, value);
}
void COrvikRegistry::RemoveColour(const QString& name) {
    Remove(name);
}

namespace {

QString RecentFileValue(qsizetype index) {
    // Names count from 1, so index 0 is RecentFile1.
    return QStringLiteral("RecentFile%1").arg(index + 1);
}

} // namespace

QStringList COrvikRegistry::GetRecentFiles() const {
    QStringList paths;
    // Reading stops at the first missing name, so entries after a gap are not returned.
    while (const std::optional<QString> path = Read<QString>(RecentFileValue(paths.size()))) {
        paths << *path;
    }
    return paths;
}

void COrvikRegistry::SetRecentFiles(const QStringList& paths) {
    for (qsizetype index = 0; index < paths.size(); ++index) {
        Write(RecentFileValue(index), paths[index]);
    }
    // Removes names from the new length onward until the first missing one, so a list of 6 shrunk
    // to 2 clears RecentFile3 to RecentFile6.
    for (qsizetype index = paths.size(); Contains(RecentFileValue(index)); ++index) {
        Remove(RecentFileValue(index));
    }
}

ContainerSettings COrvikRegistry::GetContainerSettings() const {
    return ContainerSettings::WithOverrides(GetContainerKey(), GetContainerIV(),
                                            GetMaxUncompressedSize());
}

bool COrvikRegistry::Contains(const QString& name) const {
    // Any stored text counts, whether it decodes or not.
    return StoreCopy::Instance().Value(name).has_value();
}

void COrvikRegistry::Remove(const QString& name) {
    if (StoreCopy::Instance().Remove(name)) {
        ScheduleSync();
    }
}

void COrvikRegistry::Sync() {
    // Writes on the calling thread and holds the copy's lock throughout.
    StoreCopy::Instance().Sync();
}

QString COrvikRegistry::StoreFilePath() {
    // Opens the store only to ask where its file lies.
    return StoreFile().settings.fileName();
}
