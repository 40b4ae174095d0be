#pragma once

#include <QStringList>
#include <QTextStream>

class COrvikMultiDoc;

// Loads path into design; on failure tells err why and returns false.
bool LoadDesign(const QString& path, COrvikMultiDoc& design, QTextStream& err);

// corvessa-cli info FILE: the design's cards with their objects by kind and
// the resources they use.
int RunInfo(const QStringList& arguments, QTextStream& out, QTextStream& err);
// corvessa-cli resave IN OUT: loads a design and saves it as the program does.
int RunResave(const QStringList& arguments, QTextStream& out, QTextStream& err);
// corvessa-cli template IN OUT.dst: saves a design as a template, as the
// program does in template edit mode: with the thumbnail of its first card,
// whose unnamed objects become the template's fixed artwork ("_tmpl").
int RunTemplate(const QStringList& arguments, QTextStream& out, QTextStream& err);
