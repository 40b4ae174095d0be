/*
 * Keeps the recent-files list in the settings store, newest first and capped at kMostRecentFiles,
 * matching entries with IsSameFile.
 */
#include "base/services/recent_files.h"

#include "base/services/registry.h"
#include "base/services/same_file.h"

#include <QFileInfo>

namespace {

QStringList Without(QStringList paths, const QString& path) {
    // Every entry that IsSameFile matches is removed.
    paths.removeIf([&path](const QString& listed) { return IsSameFile(listed, path); });
    return paths;
}

} // namespace

QStringList RecentFiles(const COrvikRegistry& registry) {
    return registry.GetRecentFiles().mid(0, kMostRecentFiles);
}

void NoteRecentFile(COrvikRegistry& registry, const QString& path) {
    QStringList paths = Without(registry.GetRecentFiles(), path);
    paths.prepend(QFileInfo(path).absoluteFilePath());
    registry.SetRecentFiles(paths.mid(0, kMostRecentFiles));
}

void ForgetRecentFile(COrvikRegistry& registry, const QString& path) {
    // Not trimmed here; SetRecentFiles removes the stored entries past the new length.
    registry.SetRecentFiles(Without(registry.GetRecentFiles(), path));
}
