/*
 * Runs a bundled Python at "python/python" under the program folder to convert ".cdr" and ".ai"
 * drawings into designs. The output is written beside the source, named by appending "~.dsn":
 * "/x/logo.CDR" gives "/x/logo.CDR~.dsn".
 */
#include "model/design_format/drawing_converter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

QString ConverterPath(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("python/python"));
}

bool ConverterAvailable(const QString& programFolder) {
    return QFileInfo(ConverterPath(programFolder)).isFile();
}

bool IsConvertibleDrawing(const QString& path) {
    const QString lower = path.toLower();
    // The comparison works on a lower-cased copy, so "Logo.AI" matches while the path itself stays
    // unchanged.
    return lower.endsWith(QLatin1String(".cdr")) || lower.endsWith(QLatin1String(".ai"));
}

QString ConvertedDrawingPath(const QString& path) {
    return path + QStringLiteral("~.dsn");
}

QString ConvertDrawing(const QString& programFolder, const QString& path) {
    const QString target = ConvertedDrawingPath(path);
    QProcess converter;
    converter.setProgram(ConverterPath(programFolder));
    // The source keeps its case: on a case-sensitive file system a
    // lower-cased name would name another file.
    converter.setArguments(
        {QStringLiteral("-c"), QStringLiteral("import uniconvertor"), path, target});
    converter.setStandardOutputFile(QProcess::nullDevice());
    converter.setStandardErrorFile(QProcess::nullDevice());
    converter.start();
    // The call blocks with no time limit, and the output and errors are discarded. The target is
    // returned whatever happened, so callers have to check whether that file exists.
    converter.waitForFinished(-1);
    return target;
}
