/*
 * Registers the program with a freedesktop-style desktop by writing a shared-mime-info package and
 * a desktop entry under the given data folder, then asking the desktop database tools to reread
 * them. Both target folders must exist before anything is written; after that each write and each
 * tool run goes ahead whatever the previous step returned.
 */
#include "shell/frame/shell_registration.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr char kDesignMime[] = "application/x-corvessa-design";
constexpr char kTemplateMime[] = "application/x-corvessa-template";

bool WriteTextFile(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    // Any non-negative count passes, so only a write error, not a short write, returns false.
    return file.write(text.toUtf8()) >= 0;
}

QString MimePackage() {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"%1\">\n"
               "    <comment>Corvessa design</comment>\n"
               "    <glob pattern=\"*.dsn\"/>\n"
               "  </mime-type>\n"
               "  <mime-type type=\"%2\">\n"
               "    <comment>Corvessa design template</comment>\n"
               "    <glob pattern=\"*.dst\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n")
        .arg(QLatin1String(kDesignMime), QLatin1String(kTemplateMime));
}

// Desktop entry Exec lines quote the program path so that spaces in it do not
// split the command.
QString DesktopEntry(const QString& programPath) {
    // Backslashes are doubled before quotes are escaped, so the backslashes added in front of
    // quotes are not doubled again.
    QString quoted = programPath;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    // The %u field code lets the desktop pass one file or link to the program.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=芮朔印刷\n"
                          "Comment=Corvessa design\n"
                          "Exec=\"%1\" %u\n"
                          "Terminal=false\n"
                          "Categories=Graphics;Office;\n"
                          "MimeType=%2;%3;x-scheme-handler/qvlt;\n")
        .arg(quoted, QLatin1String(kDesignMime), QLatin1String(kTemplateMime));
}

void RunIfPresent(const QString& tool, const QStringList& arguments) {
    // findExecutable searches the PATH; a missing tool is skipped.
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) {
        return;
    }
    QProcess process;
    process.start(path, arguments);
    // Waits at most 10000 ms; the exit status is not checked.
    process.waitForFinished(10000);
}

} // namespace

void RegisterShellTypes(const QString& programPath, const QString& dataFolder) {
    const QDir data(dataFolder);
    const QString applications = data.filePath(QStringLiteral("applications"));
    const QString mime = data.filePath(QStringLiteral("mime"));
    const QString packages = QDir(mime).filePath(QStringLiteral("packages"));
    if (!QDir().mkpath(applications) || !QDir().mkpath(packages)) {
        return;
    }
    WriteTextFile(QDir(packages).filePath(QStringLiteral("corvessa.xml")), MimePackage());
    WriteTextFile(QDir(applications).filePath(QStringLiteral("corvessa.desktop")),
                  DesktopEntry(programPath));
    // Run only after both files are written, so the databases see the new package and entry.
    RunIfPresent(QStringLiteral("update-mime-database"), {mime});
    RunIfPresent(QStringLiteral("update-desktop-database"), {applications});
}
