// corvessa-cli preflight, and the same findings as warnings before the
// commands that write print output.
#pragma once

#include "app/cli/cli_arguments.h"

#include <QStringList>
#include <QTextStream>

#include <map>

class COrvikMultiDoc;

// The exit status when the preflight finds errors.
inline constexpr int kExitPreflightErrors = 5;

// --strict: errors of the preflight stop the command.
void AddPreflightOptions(std::map<QString, CliOption>& known);

// Writes the design's findings to err as warnings; false when they hold
// errors and --strict was given, so that the command writes nothing.
bool WarnPreflightFindings(const COrvikMultiDoc& design, QTextStream& err);

// preflight FILE [--json] [--card N]
int RunPreflight(const QStringList& arguments, QTextStream& out, QTextStream& err);
