#pragma once

#include <QString>

// Whether two paths name one file: for files that exist, the same file
// whatever the spelling (".", "..", links, relative to the current folder);
// otherwise the same absolute path once cleaned.
bool IsSameFile(const QString& first, const QString& second);
