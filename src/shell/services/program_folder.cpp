#include "shell/services/program_folder.h"

#include <QCoreApplication>
#include <QDir>

QString ProgramFolder() {
    // absolutePath normalises the folder; the trailing '/' lets callers append file names
    // directly.
    return QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
}
