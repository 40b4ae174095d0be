/*
 * Keeps personal information as a key–value map that remembers insertion order, and moves it to
 * and from the single-string "Info" setting. InfoMap pairs a vector of entries, which fixes the
 * order, with a hash from each key to its vector index, and Set either overwrites or appends
 * through that hash. Loading parses the stored text and then fills empty custom label slots from
 * keys that name no fixed slot. Storing joins the entries back into text and syncs the store.
 */
#include "carddata/info/info_map.h"

#include "base/services/registry.h"
#include "carddata/info/info_labels.h"

#include <QStringList>

namespace {

constexpr QChar kKeyEnd = QLatin1Char('|');
constexpr QChar kEntryEnd = QLatin1Char('\n');

// The first empty custom slot of language; 0 when all three are taken.
int FreeCustomSlot(const InfoLabelTables& labels, InfoLanguage language) {
    for (int slot = kFirstCustomSlot; slot <= kInfoSlotCount; ++slot) {
        if (labels.Label(language, slot).isEmpty()) {
            return slot;
        }
    }
    return 0;
}

} // namespace

const QString* InfoMap::Find(const QString& key) const {
    const auto found = places.constFind(key);
    // The hash gives the index into entries, so a lookup needs no scan of the vector.
    return found != places.cend() ? &entries[found.value()].second : nullptr;
}

QString InfoMap::Value(const QString& key) const {
    const QString* value = Find(key);
    return value != nullptr ? *value : QString();
}

void InfoMap::Set(const QString& key, const QString& value) {
    const auto found = places.constFind(key);
    if (found != places.cend()) {
        entries[found.value()].second = value;
        return;
    }
    // The index is recorded before emplace_back, while entries.size() still equals the new entry's
    // place.
    places.insert(key, entries.size());
    entries.emplace_back(key, value);
}

void InfoMap::Clear() {
    entries.clear();
    places.clear();
}

QString StoredInfoText(const InfoMap& map) {
    QStringList entries;
    for (const auto& [key, value] : map.Entries()) {
        entries.append(key + kKeyEnd + value);
    }
    return entries.join(kEntryEnd);
}

InfoMap ParseStoredInfo(const QString& text) {
    InfoMap map;
    qsizetype start = 0;
    while (start < text.size()) {
        // For example, with "Name|Li\nTel|123" the first pass reads key Name and value Li, then
        // start moves past the line feed.
        qsizetype end = text.indexOf(kEntryEnd, start);
        if (end < 0) {
            end = text.size();
        }
        const qsizetype bar = text.indexOf(kKeyEnd, start);
        // A '|' found only after the line end means this line has none, so an empty line also
        // stops the reading. Keys cannot contain '|', but values can.
        if (bar < 0 || bar > end) {
            break;
        }
        map.Set(text.mid(start, bar - start), text.mid(bar + 1, end - bar - 1));
        // A trailing line feed leaves start at text.size(), which ends the loop without adding an
        // empty entry.
        start = end + 1;
    }
    return map;
}

void RestoreCustomLabels(const InfoMap& map, InfoLabelTables& labels) {
    for (const InfoMap::Entry& entry : map.Entries()) {
        const QString& key = entry.first;
        // A key without the prefix counts as Chinese.
        const InfoLanguage language = key.startsWith(kEnglishKeyPrefix) ? InfoLanguage::English
                                                                         : InfoLanguage::Chinese;
        if (labels.IsFixedKey(language, key)) {
            continue;
        }
        // The empty keys "" and "en_", which TakeFormIntoInfo stores for empty custom slots, set
        // an empty label here, so the slot stays free.
        if (const int slot = FreeCustomSlot(labels, language); slot != 0) {
            labels.SetCustomLabel(language, slot,
                                  language == InfoLanguage::English
                                      ? key.mid(kEnglishKeyPrefix.size())
                                      : key);
        }
    }
}

InfoMap LoadPersonalInfo(const COrvikRegistry& settings, InfoLabelTables& labels) {
    InfoMap map = ParseStoredInfo(settings.GetInfo());
    // Labels are restored after parsing because the custom labels exist only as stored keys.
    RestoreCustomLabels(map, labels);
    return map;
}

void StorePersonalInfo(const InfoMap& map, COrvikRegistry& settings) {
    settings.SetInfo(StoredInfoText(map));
    COrvikRegistry::Sync();
}
