/*
 * Keeps crash copies of designs in two places: the autosave copy found through AutosavePath for a
 * design that has a file, and recovery copies of unsaved designs in a recovery folder under the
 * application's local data location. A recovery copy is named by a key "<pid>-<number>" plus
 * ".dsn", so OrphanedRecoveryCopies can pick out copies whose writing process no longer runs. An
 * autosave copy is read through LoadDesignFile, and only an undamaged one takes over the design's
 * path.
 */
#include "model/design_format/design_recovery.h"

#include "model/design_format/design_file.h"
#include "model/document/multi_card_document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kRecoverySuffix = QStringLiteral(".dsn");

QString RecoveryPath(const QString& key) {
    return RecoveryFolder() + QLatin1Char('/') + key + kRecoverySuffix;
}

// Keys begin with the process id of the program that writes them.
bool ProcessIsRunning(qint64 processId) {
    // A zero or negative id never counts as running. Liveness is judged only by whether /proc/<id>
    // exists, so wherever that entry is missing the writer counts as gone.
    return processId > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(processId));
}

} // namespace

bool AutosaveIsNewer(const QString& designPath) {
    const QFileInfo copy(AutosavePath(designPath));
    const QFileInfo file(designPath);
    // A copy with no file beside it counts as newer, as when the design file was deleted. Equal
    // modification times count as not newer.
    return copy.isFile() && (!file.exists() || copy.lastModified() > file.lastModified());
}

bool LoadAutosaveCopy(COrvikMultiDoc& design, const QString& designPath) {
    FileProblem problem;
    if (!LoadDesignFile(design, AutosavePath(designPath), &problem)) {
        return false;
    }
    if (problem) {
        // A damaged copy stays a recovered copy without a path.
        return true;
    }
    // The path and the modified flag are set only after a clean load. The design then looks like
    // unsaved edits to the original file.
    design.filePath = designPath;
    design.SetModified(true);
    return true;
}

void RemoveAutosaveCopy(const QString& designPath) {
    QFile::remove(AutosavePath(designPath));
}

QString RecoveryFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                           QStringLiteral("/recovery");
    // The folder is created on every call, and the result of mkpath is not checked, so callers can
    // write into the returned path directly.
    QDir().mkpath(folder);
    return folder;
}

bool WriteRecoveryCopy(COrvikMultiDoc& design, const QString& key) {
    // WriteToFile keeps the path and the modified flag of the design.
    return WriteToFile(design, RecoveryPath(key), TextForm::Text, PrintCheck::Skip);
}

void RemoveRecoveryCopy(const QString& key) {
    QFile::remove(RecoveryPath(key));
}

QStringList OrphanedRecoveryCopies() {
    QStringList orphans;
    const QDir folder(RecoveryFolder());
    for (const QFileInfo& copy :
         folder.entryInfoList({QLatin1Char('*') + kRecoverySuffix}, QDir::Files, QDir::Time)) {
        bool numbered = false;
        const qint64 writer =
            copy.completeBaseName().section(QLatin1Char('-'), 0, 0).toLongLong(&numbered);
        if (!numbered || !ProcessIsRunning(writer)) {
            orphans.append(copy.absoluteFilePath());
        }
    }
    return orphans;
}

QString RecoveryKey(int number) {
    // For example, process 1234 with number 2 gives "1234-2", stored as "1234-2.dsn".
    return QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(number);
}
