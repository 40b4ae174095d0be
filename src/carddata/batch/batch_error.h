#pragma once

#include <QString>

#include <stdexcept>

// Stops the reading of an information file or the building of a batch
// before anything is added; Message() tells the user why.
class BatchError : public std::runtime_error {
public:
    explicit BatchError(const QString& text)
        : std::runtime_error(text.toStdString()), message(text) {}

    const QString& Message() const { return message; }

private:
    QString message;
};
