#include "app/startup/program_application.h"

#include "base/services/event_failures.h"

#include <exception>

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    if (!CurrentEventFailureHandler()) {
        return QApplication::notify(receiver, event);
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        CurrentEventFailureHandler()(failure.what());
    } catch (...) {
        CurrentEventFailureHandler()("");
    }
    return false;
}
