#pragma once

#include <QString>
#include <QStringList>

class COrvikRegistry;

// Prepares the settings store at start-up. When "PageSize" cannot be read (the
// first run) it writes the first-run page size 960,280, "Maximize" = 0 and
// "MdiMaximize" = 1 (design windows open maximized), lists the symbol
// libraries found in libraryFolder into "Libraries", and registers the file
// types and the link scheme with the desktop in dataFolder, unless the
// installed package registered them in one of sharedDataFolders.
// Returns whether the first-run work was done.
bool PrepareSettingsStore(COrvikRegistry& registry, const QString& programPath,
                          const QString& libraryFolder, const QString& dataFolder,
                          const QStringList& sharedDataFolders);
