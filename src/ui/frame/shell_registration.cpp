/*
 * Puts the program's desktop entry and shared-mime-info package, read from the ":/desktop/"
 * resources, into a given data folder, then asks the desktop's update tools to refresh their
 * caches. RegisterShellTypes first makes the applications and mime/packages folders, then writes
 * both files, then runs the tools. ShellTypesRegisteredIn only checks whether both files already
 * exist in one of the folders it is given.
 */
#include "ui/frame/shell_registration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr char kDesktopEntryName[] = "corvessa.desktop";
constexpr char kMimePackageName[] = "corvessa.xml";

// The text of a resource under ":/desktop/", read as UTF-8; an empty string when it cannot be
// opened.
QString ResourceText(const QString& name) {
    QFile file(QStringLiteral(":/desktop/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool WriteTextFile(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    // Only a write that reports an error, a negative count, gives false.
    return file.write(text.toUtf8()) >= 0;
}

// Desktop entry Exec lines quote the program path so that spaces in it do not
// split the command.
QString DesktopEntry(const QString& programPath) {
    // Backslashes are doubled before quotes are escaped, so the backslashes added for quotes are
    // not doubled again; /opt/my "app" becomes "/opt/my \"app\"".
    QString quoted = programPath;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return ResourceText(QStringLiteral("corvessa.desktop.in"))
        .replace(QStringLiteral("@EXEC@"), QLatin1Char('"') + quoted + QLatin1Char('"'));
}

void RunIfPresent(const QString& tool, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) {
        return;
    }
    QProcess process;
    process.start(path, arguments);
    // Waits at most ten seconds, and the tool's result is not checked.
    process.waitForFinished(10000);
}

} // namespace

void RegisterShellTypes(const QString& programPath, const QString& dataFolder) {
    const QDir data(dataFolder);
    const QString applications = data.filePath(QStringLiteral("applications"));
    const QString mime = data.filePath(QStringLiteral("mime"));
    const QString packages = QDir(mime).filePath(QStringLiteral("packages"));
    // Without both folders nothing is written and no tool is run.
    if (!QDir().mkpath(applications) || !QDir().mkpath(packages)) {
        return;
    }
    WriteTextFile(QDir(packages).filePath(QLatin1String(kMimePackageName)),
                  ResourceText(QLatin1String(kMimePackageName)));
    WriteTextFile(QDir(applications).filePath(QLatin1String(kDesktopEntryName)),
                  DesktopEntry(programPath));
    RunIfPresent(QStringLiteral("update-mime-database"), {mime});
    RunIfPresent(QStringLiteral("update-desktop-database"), {applications});
}

// True as soon as one folder holds both files; a folder with only one of them does not count, and
// an empty list gives false.
bool ShellTypesRegisteredIn(const QStringList& sharedDataFolders) {
    for (const QString& folder : sharedDataFolders) {
        const QDir data(folder);
        if (QFileInfo(data.filePath(QStringLiteral("applications/") + kDesktopEntryName))
                .isFile() &&
            QFileInfo(data.filePath(QStringLiteral("mime/packages/") + kMimePackageName))
                .isFile()) {
            return true;
        }
    }
    return false;
}
