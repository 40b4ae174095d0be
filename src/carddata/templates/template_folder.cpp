/*
 * Lists, names and deletes the ".dst" template files in a folder; a deletion that fails is shown
 * to the user with the file's error text.
 */
#include "carddata/templates/template_folder.h"

#include "base/services/user_messages.h"

#include <QDir>
#include <QFile>

QStringList FindTemplateFiles(const QString& folder) {
    // Only plain files are listed, sorted by name.
    return QDir(folder).entryList({QStringLiteral("*.dst")}, QDir::Files, QDir::Name);
}

QString TemplateFilePath(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name + QStringLiteral(".dst"));
}

bool RemoveTemplateFile(const QString& path) {
    QFile file(path);
    if (!file.remove()) {
        ShowUserMessage(QStringLiteral("无法删除 %1: %2").arg(path, file.errorString()),
                        MessageIcon::Error);
        return false;
    }
    return true;
}
