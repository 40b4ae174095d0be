/*
 * Does first-run setup only when no page size is stored; any later start returns false at once and
 * writes nothing.
 */
#include "ui/frame/first_run.h"

#include "base/services/registry.h"
#include "ui/frame/shell_registration.h"

#include <QDir>
#include <QFileInfo>

bool PrepareSettingsStore(COrvikRegistry& registry, const QString& programPath,
                          const QString& libraryFolder, const QString& dataFolder,
                          const QStringList& sharedDataFolders) {
    if (registry.HasPageSize()) {
        return false;
    }
    registry.SetPageSize(QSize(960, 280));
    registry.SetMaximize(false);
    // The first design window fills the window area, its card tabs in sight
    // whatever the screen's height.
    registry.SetMdiMaximize(true);

    QStringList libraries;
    const QDir folder(libraryFolder);
    for (const QString& pattern : {QStringLiteral("*.idx"), QStringLiteral("*.mdb")}) {
        for (const QFileInfo& file : folder.entryInfoList({pattern}, QDir::Files, QDir::NoSort)) {
            // Each library is listed as its path without the last extension, every .idx before
            // every .mdb, in directory order; a name with both files appears twice.
            libraries << folder.filePath(file.completeBaseName());
        }
    }
    registry.SetLibraries(libraries);
    // Skipped when a shared data folder already holds the registration.
    if (!ShellTypesRegisteredIn(sharedDataFolders)) {
        RegisterShellTypes(programPath, dataFolder);
    }
    return true;
}
