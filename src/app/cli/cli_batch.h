#pragma once

#include <QStringList>
#include <QTextStream>

// corvessa-cli batch --list LIST [--worksheet NAME] [--template T.dst]
// [--into DESIGN] -o OUT.dsn: one card per record of an information file
// (.csv, .txt) or a spreadsheet list (.xlsx, .ods, its first sheet or the
// one named; --csv is another name for --list), built as the program's
// "应用信息文件" builds them, into a new design (without cards of its own)
// or into an existing one. The records whose template could not be read and
// the pictures that could not be put on their cards are listed on err, and
// the exit status is then 3, as it is when no card was made (err says why;
// nothing is written). Paths are from the current folder; records without a
// template take --template, else the first card of --into. With --dry-run
// nothing is made or written: out gets the list's columns beside the
// templates' fields, the counts of records and of those skipped, and the
// problems (status 3 when there are any).
int RunBatch(const QStringList& arguments, QTextStream& out, QTextStream& err);
