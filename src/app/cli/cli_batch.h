#pragma once

#include <QStringList>
#include <QTextStream>

// corvessa-cli batch --csv LIST.csv [--template T.dst] [--into DESIGN]
// -o OUT.dsn: one card per record of an information file, built as the
// program's "应用信息文件" builds them, into a new design (without cards of
// its own) or into an existing one; the records whose template could not be
// read are listed on err, and the exit status is then 3.
int RunBatch(const QStringList& arguments, QTextStream& out, QTextStream& err);
