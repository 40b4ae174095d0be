#pragma once

#include <QStringList>
#include <QTextStream>

class COrvikMultiDoc;

// The exit status of a command whose input design is damaged: cut short or
// failing the checks of its container. What could be read of it is used
// only with --accept-damaged.
inline constexpr int kExitDamagedInput = 4;

// Whether commands use what could be read of a damaged input design
// (--accept-damaged, which the tool takes before any command's arguments).
void SetAcceptDamagedDesigns(bool accept);
bool AcceptDamagedDesigns();
// Whether commands read an input design past a budget of what a design may
// hold (--accept-large, taken as --accept-damaged is).
void SetAcceptLargeDesigns(bool accept);
bool AcceptLargeDesigns();

// How loading a command's input went: true when the design can be used;
// else the exit status the command ends with.
struct DesignLoad {
    int exitStatus = 0;
    explicit operator bool() const { return exitStatus == 0; }
};

// Loads path into design. A file that cannot be read is told on err and
// gives status 1, or kExitDamagedInput when it is damaged; a damaged one
// read in part gives kExitDamagedInput unless damaged designs are accepted,
// when it is told on err and used. A design past a budget gives status 1,
// with a message that names --accept-large, unless large designs are
// accepted.
DesignLoad LoadDesign(const QString& path, COrvikMultiDoc& design, QTextStream& err);

// corvessa-cli info FILE: the design's cards with their objects by kind and
// the resources they use.
int RunInfo(const QStringList& arguments, QTextStream& out, QTextStream& err);
// corvessa-cli resave IN OUT: loads a design and saves it as the program does.
int RunResave(const QStringList& arguments, QTextStream& out, QTextStream& err);
// corvessa-cli template IN OUT.dst: saves a design as a template, as the
// program does in template edit mode: with the thumbnail of its first card,
// whose unnamed objects become the template's fixed artwork ("_tmpl").
int RunTemplate(const QStringList& arguments, QTextStream& out, QTextStream& err);
