#pragma once

#include <QStringList>
#include <QTextStream>

// corvessa-cli batch --csv LIST.csv [--template T.dst] [--into DESIGN]
// -o OUT.dsn: one card per record of an information file, built as the
// program's "应用信息文件" builds them, into a new design (without cards of
// its own) or into an existing one; the records whose template could not be
// read are listed on err, and the exit status is then 3, as it is when no
// card was made (err says why; nothing is written). Paths are from the
// current folder; records without a template take --template, else the
// first card of --into.
int RunBatch(const QStringList& arguments, QTextStream& out, QTextStream& err);
