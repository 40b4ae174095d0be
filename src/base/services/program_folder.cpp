/*
 * Finds the program folder from the process's own executable link and the data folder by probing
 * for the font map file, and builds the cache path for remembered colours.
 */
#include "base/services/program_folder.h"

#include "base/graphics/font_map.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool HoldsProgramFiles(const QString& folder) {
    return QFileInfo(QDir(folder).filePath(QLatin1String(kFontMapFileName))).isFile();
}

} // namespace

QString ProgramFolder() {
    // On Linux the /proc/self/exe link points at the running executable.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QFileInfo(program).absolutePath() + QLatin1Char('/');
}

std::filesystem::path RememberedColoursFile() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // Gives an empty path when the platform provides no cache location.
    if (cache.isEmpty()) {
        return {};
    }
    return std::filesystem::path(QFile::encodeName(cache).toStdString()) / "corvessa" /
           "screen-colours";
}

QString DataFolder() {
    return DataFolderOf(ProgramFolder());
}

QString DataFolderOf(const QString& programFolder) {
    if (HoldsProgramFiles(programFolder)) {
        return programFolder;
    }
    // The installed data path is relative to the program folder; cleanPath folds any '..' parts.
    const QString installed =
        QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(CORVESSA_INSTALLED_DATA))) +
        QLatin1Char('/');
    return HoldsProgramFiles(installed) ? installed : programFolder;
}
