// corvessa-cli commands that produce output: card pictures, designs in
// curves and printing to PDF.
#pragma once

#include <QStringList>
#include <QTextStream>

// export-png FILE [--card N | --all-cards] [--scale P] [--turn] -o OUT.png
int RunExportPng(const QStringList& arguments, QTextStream& out, QTextStream& err);
// export-curves FILE -o OUT.dsn
int RunExportCurves(const QStringList& arguments, QTextStream& out, QTextStream& err);
// print FILE --pdf OUT.pdf [--scale P | --fit] [--bw] [--all-cards] [--paper A4]
int RunPrint(const QStringList& arguments, QTextStream& out, QTextStream& err);
