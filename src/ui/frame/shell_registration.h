#pragma once

#include <QString>
#include <QStringList>

// Registers the program with the desktop for ".dsn" designs, ".dst" templates
// and "qvlt://" links: a desktop entry and a shared-mime-info package in the
// user's own data folder. The desktop databases are refreshed when their tools
// exist; every failure is skipped silently. The two files are the ones the
// package installs system-wide, with this program's path in the entry.
void RegisterShellTypes(const QString& programPath, const QString& dataFolder);

// Whether one of the shared data folders (XDG_DATA_DIRS) holds the desktop
// entry and the shared-mime-info package that the installed package brings;
// the program then writes no copies of its own.
bool ShellTypesRegisteredIn(const QStringList& sharedDataFolders);
