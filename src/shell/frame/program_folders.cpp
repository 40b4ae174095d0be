/*
 * Builds the template and library folder paths from the program folder.
 */
#include "shell/frame/program_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString TemplateFolder() {
    const QString besideProgram = ProgramFolder() + QStringLiteral("template/");
    const QFileInfo folder(besideProgram);
    const QFileInfo parent(ProgramFolder());
    // The folder beside the program is used when it exists and is writable, or is missing inside a
    // writable program folder where it could be created.
    if ((folder.isDir() && folder.isWritable()) || (!folder.exists() && parent.isWritable())) {
        return besideProgram;
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/template/");
}

QString LibraryFolder() {
    return ProgramFolder() + QStringLiteral("library/");
}
