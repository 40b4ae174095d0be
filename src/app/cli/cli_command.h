#pragma once

#include <QStringList>
#include <QTextStream>

// One subcommand of corvessa-cli. run receives the arguments after the
// subcommand's name and returns the process exit status; errors go to err as
// one clear line, never an exception out of run.
struct CliCommand {
    const char* name;
    const char* usage;
    const char* summary;
    int (*run)(const QStringList& arguments, QTextStream& out, QTextStream& err);
};
