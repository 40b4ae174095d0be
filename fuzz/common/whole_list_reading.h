// How the spreadsheet targets read a list: as a batch reads it, its header
// and every record, unpacked under a cap of 4 MiB.
#pragma once

#include "carddata/batch/batch_error.h"
#include "carddata/batch/list_file.h"

#include <QString>
#include <QStringList>

#include <cstdint>

inline constexpr std::int64_t kListUnpackCap = 4 * 1024 * 1024;

inline void ReadWholeList(const QString& path) {
    try {
        ListFile list(path, {}, kListUnpackCap);
        QStringList keys;
        QStringList prefixes;
        if (list.ReadHead(keys, prefixes)) {
            for (QStringList fields; list.ReadRow(fields, static_cast<int>(keys.size()), false);) {
            }
        }
    } catch (const BatchError&) {
        // A refused list is an answer, not a fault.
    }
}
