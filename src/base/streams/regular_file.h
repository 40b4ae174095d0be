#pragma once

#include "base/streams/file_problem.h"

class QFile;

// Opens file (its name set) for reading, if it is a regular file. A pipe, a
// device or a folder is refused without being read, and without waiting for
// a writer: opening a named pipe for reading would wait for one for ever, and
// a device may never end. The problem says why the file is not open.
FileProblem OpenRegularFileForReading(QFile& file);
