#include "shell/frame/program_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ProgramFolder() {
    return QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
}

QString TemplateFolder() {
    const QString besideProgram = ProgramFolder() + QStringLiteral("template/");
    const QFileInfo folder(besideProgram);
    const QFileInfo parent(ProgramFolder());
    if ((folder.isDir() && folder.isWritable()) || (!folder.exists() && parent.isWritable())) {
        return besideProgram;
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/template/");
}

QString LibraryFolder() {
    return ProgramFolder() + QStringLiteral("library/");
}
