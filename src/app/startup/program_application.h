#pragma once

#include <QApplication>

// The application of the windowed program. An exception that escapes the
// handling of an event (a command, a click, a timer) is caught here, at the
// event loop, and handed to the installed event-failure handler
// (base/services/event_failures.h), so that the program keeps running with
// the user's work; without a handler it goes on as thrown.
class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
