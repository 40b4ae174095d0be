/*
 * Writes an information map as a CSV file of three rows, and splits a stored value into its column
 * prefix and its text.
 */
#include "carddata/batch/info_file.h"

#include "carddata/batch/csv_file.h"
#include "carddata/info/info_labels.h"
#include "carddata/info/info_map.h"

#include <QStringList>

PrefixedValue SplitPrefix(const QString& value) {
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // Example: "Tel: 123" gives the prefix "Tel:" and the value " 123", so the space stays
        // with the value. QChar(0xFF1A) is the full-width colon.
        if (c == QLatin1Char(':') || c == QChar(0xFF1A) || c == QLatin1Char(' ')) {
            return {value.left(i + 1), value.mid(i + 1)};
        }
    }
    return {QString(), value};
}

void WriteInfoFile(const QString& path, const InfoMap& map, const InfoLabelTables& labels,
                   TextCodePage codePage) {
    QStringList keys;
    QStringList prefixes;
    QStringList values;
    for (const InfoLanguage language : {InfoLanguage::Chinese, InfoLanguage::English}) {
        for (int slot = 1; slot <= kInfoSlotCount; ++slot) {
            if (labels.Label(language, slot).isEmpty()) {
                continue;
            }
            const QString key = labels.Key(language, slot);
            const PrefixedValue split = SplitPrefix(map.Value(key));
            // The three lists grow together, so column i of each row belongs to the same slot.
            keys.append(key);
            prefixes.append(split.prefix);
            values.append(split.value);
        }
    }
    CCSVFile file(path, true, codePage);
    file.WriteRow(keys);
    file.WriteRow(prefixes);
    file.WriteRow(values);
    file.Close();
}
