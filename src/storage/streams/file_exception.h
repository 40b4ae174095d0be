#pragma once

#include <QString>

#include <stdexcept>

// A file could not be opened, read or written; callers report the message.
class CFileException : public std::runtime_error {
public:
    explicit CFileException(const QString& message) : std::runtime_error(message.toStdString()) {}
};
