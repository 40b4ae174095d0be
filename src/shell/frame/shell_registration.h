#pragma once

#include <QString>

// Registers the program with the desktop for ".dsn" designs, ".dst" templates
// and "qvlt://" links: a desktop entry and a shared-mime-info package in the
// user's own data folder. The desktop databases are refreshed when their tools
// exist; every failure is skipped silently.
void RegisterShellTypes(const QString& programPath, const QString& dataFolder);
