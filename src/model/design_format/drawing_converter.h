#pragma once

#include <QString>

// The optional converter that turns ".cdr" and ".ai" drawings into designs:
// "python/python" in the program folder, run with its "uniconvertor"
// module. The program works without it; the converter's own errors are not
// examined, only whether it left a design behind.

QString ConverterPath(const QString& programFolder);
bool ConverterAvailable(const QString& programFolder);
// Whether path names a ".cdr" or ".ai" drawing, in any case.
bool IsConvertibleDrawing(const QString& path);
// Where the converter writes the design: path followed by "~.dsn".
QString ConvertedDrawingPath(const QString& path);
// Runs the converter on path and waits for it; returns the design it was
// asked to write, which is missing when the conversion failed. The file
// names go to the converter as arguments of their own, never through a
// shell, so that no name can change what is run.
QString ConvertDrawing(const QString& programFolder, const QString& path);
