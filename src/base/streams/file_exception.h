#pragma once

#include "base/streams/file_problem.h"

#include <QString>

#include <stdexcept>

// A file could not be opened, read or written. The problem says why, for
// the message the user reads; what() is the detail for a log or a test.
class CFileException : public std::runtime_error {
public:
    explicit CFileException(const QString& detail, FileProblem problem = {})
        : std::runtime_error(detail.toStdString()), problem_(problem) {}

    const FileProblem& Problem() const { return problem_; }

private:
    FileProblem problem_;
};
