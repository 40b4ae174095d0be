#pragma once

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

class COrvikRegistry;
class InfoLabelTables;

// Personal information or one record of an information file: values by
// field key. Keys compare exactly. Entries keep the order in which their keys
// first came, so that the stored text and the custom labels restored from it
// follow the order of the slots. Keys are found by hash, so that a record of
// many columns is built in time linear in its columns.
class InfoMap {
public:
    using Entry = std::pair<QString, QString>;

    // Null when key has no entry.
    const QString* Find(const QString& key) const;
    // The value of key; empty when it has no entry.
    QString Value(const QString& key) const;
    bool Contains(const QString& key) const { return Find(key) != nullptr; }
    // A key already there keeps its place and takes the new value.
    void Set(const QString& key, const QString& value);
    void Clear();
    bool IsEmpty() const { return entries.empty(); }
    const std::vector<Entry>& Entries() const { return entries; }

private:
    std::vector<Entry> entries;
    // The place of each key in entries.
    QHash<QString, std::size_t> places;
};

// The stored form of the "Info" setting: per entry the key, '|' and the
// value, entries separated by one line feed, none after the last.
QString StoredInfoText(const InfoMap& map);
// Reads the stored form. A later entry with the same key replaces an earlier
// one; an entry without '|' ends the reading, so what follows it is lost.
InfoMap ParseStoredInfo(const QString& text);

// Puts each key that names no fixed slot into the first empty custom slot
// of its language (English for keys beginning "en_", without that prefix),
// in the map's order; keys beyond the three free slots are left out.
void RestoreCustomLabels(const InfoMap& map, InfoLabelTables& labels);

// The start-up step: the personal information from the "Info" setting, its
// custom labels restored into labels.
InfoMap LoadPersonalInfo(const COrvikRegistry& settings, InfoLabelTables& labels);
// Writes map to the "Info" setting and syncs the store.
void StorePersonalInfo(const InfoMap& map, COrvikRegistry& settings);
