#pragma once

#include "carddata/batch/text_code_page.h"

#include <QString>

class InfoLabelTables;
class InfoMap;

// A value of an information file split into the column's prefix and the
// record's text: the prefix runs up to and including the first ':', '：' or
// space; without one it is empty.
struct PrefixedValue {
    QString prefix;
    QString value;
};
PrefixedValue SplitPrefix(const QString& value);

// Writes map as an information file of one record: the keys of every
// labelled Chinese slot and then of every labelled English slot, the
// prefixes, the values. An existing file is replaced. Raises CFileException
// when the file cannot be written.
void WriteInfoFile(const QString& path, const InfoMap& map, const InfoLabelTables& labels,
                   TextCodePage codePage);
