/*
 * Chooses where templates and symbol libraries live under the data folder. A shipped template
 * folder that is not installed and can be written is used in place. Otherwise the user's app-data
 * folder is used, and it is given the shipped .dst files once, when this code first creates it.
 */
#include "carddata/templates/data_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool CanWriteTemplatesInto(const QString& folder) {
    const QFileInfo info(folder);
    if (info.exists()) {
        return info.isDir() && info.isWritable();
    }
    // A missing folder counts as writable when its parent is. cleanPath drops the trailing '/', so
    // path() gives the parent: "/opt/x/template/" becomes "/opt/x/template", whose parent is
    // "/opt/x".
    return QFileInfo(QFileInfo(QDir::cleanPath(folder)).path()).isWritable();
}

void CopyTemplates(const QString& from, const QString& to) {
    const QDir source(from);
    // Only top-level "*.dst" files are copied. QFile::copy does not overwrite an existing target,
    // and each copy's result is ignored.
    for (const QString& name : source.entryList({QStringLiteral("*.dst")}, QDir::Files)) {
        QFile::copy(source.filePath(name), QDir(to).filePath(name));
    }
}

} // namespace

QString TemplateFolder() {
    const QString data = DataFolder();
    // The shipped folder counts as installed when the data folder is not the program folder.
    return ChooseTemplateFolder(data + QStringLiteral("template/"), data != ProgramFolder(),
                                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                    QStringLiteral("/template/"));
}

QString ChooseTemplateFolder(const QString& shippedFolder, bool shippedIsInstalled,
                             const QString& ownFolder) {
    if (!shippedIsInstalled && CanWriteTemplatesInto(shippedFolder)) {
        return shippedFolder;
    }
    // Copying happens only when this call creates the folder. An existing own folder, even an
    // empty one, is not refilled.
    if (!QFileInfo::exists(ownFolder) && QDir().mkpath(ownFolder)) {
        CopyTemplates(shippedFolder, ownFolder);
    }
    return ownFolder;
}

QString LibraryFolder() {
    return DataFolder() + QStringLiteral("library/");
}
