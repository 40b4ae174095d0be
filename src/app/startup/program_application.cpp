#include "app/startup/program_application.h"

#include "base/services/process_hooks.h"

#include <exception>

namespace {

// Hands a failure to the handler in force when the event has failed:
// handling it may have replaced the one in force before. False without one.
bool HandOn(const char* what) {
    const std::shared_ptr<const ProcessHooks> hooks = CurrentHooks();
    if (!hooks->eventFailure) {
        return false;
    }
    hooks->eventFailure(what);
    return true;
}

} // namespace

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    if (!CurrentHooks()->eventFailure) {
        return QApplication::notify(receiver, event);
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        if (!HandOn(failure.what())) {
            throw;
        }
    } catch (...) {
        if (!HandOn("")) {
            throw;
        }
    }
    return false;
}
