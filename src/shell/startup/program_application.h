#pragma once

#include "shell/services/scoped_handler.h"

#include <QApplication>

#include <functional>

// The application of the windowed program. An exception that escapes the
// handling of an event (a command, a click, a timer) is caught here, at the
// event loop, and handed to the failure handler, so that the program keeps
// running with the user's work; without a handler it goes on as thrown.
class ProgramApplication : public QApplication {
public:
    // Told what was thrown ("" when it was no std::exception).
    using FailureHandler = std::function<void(const char* what)>;

    ProgramApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Installs handler and returns the one it replaces.
    static FailureHandler SetFailureHandler(FailureHandler handler);
};

using ScopedFailureHandler =
    ScopedHandler<ProgramApplication::FailureHandler, &ProgramApplication::SetFailureHandler>;
