/*
 * Tells whether two paths name one file: the filesystem compares existing files by identity, and
 * cleaned absolute paths decide only when it cannot answer.
 */
#include "base/services/same_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

bool IsSameFile(const QString& first, const QString& second) {
    if (first.isEmpty() || second.isEmpty()) {
        return false;
    }
    std::error_code error;
    const bool same = std::filesystem::equivalent(QFile::encodeName(first).toStdString(),
                                                  QFile::encodeName(second).toStdString(), error);
    // Only an error, never a false answer, sends the two paths on to the text comparison.
    if (!error) {
        return same;
    }
    return QDir::cleanPath(QFileInfo(first).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(second).absoluteFilePath());
}
