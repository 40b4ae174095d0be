/*
 * Catches exceptions that escape event handling in notify and passes their text to one
 * process-wide failure handler held in a function-local static. SetFailureHandler swaps that
 * handler and returns the one it replaced.
 */
#include "shell/startup/program_application.h"

#include <exception>
#include <utility>

namespace {

ProgramApplication::FailureHandler& CurrentHandler() {
    static ProgramApplication::FailureHandler handler;
    return handler;
}

} // namespace

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    // Without a handler the event is delivered outside any try block, so an exception propagates
    // as it was thrown.
    if (!CurrentHandler()) {
        return QApplication::notify(receiver, event);
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        CurrentHandler()(failure.what());
    } catch (...) {
        CurrentHandler()("");
    }
    // After a caught exception the event counts as not handled.
    return false;
}

ProgramApplication::FailureHandler ProgramApplication::SetFailureHandler(FailureHandler handler) {
    return std::exchange(CurrentHandler(), std::move(handler));
}
