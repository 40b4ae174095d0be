/*
 * Turns the command line into StartOptions and builds the main window from them, with an optional
 * screenshot run that renders the window and then quits the application.
 */
#include "shell/frame/start_up.h"

#include "shell/frame/main_frame.h"
#include "shell/frame/message_boxes.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

StartOptions ParseStartOptions(const QStringList& arguments, QString* error) {
    StartOptions options;
    // Index 0 is the program itself; parsing stops at the first error and returns what was read so
    // far, writing error only then.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QStringLiteral("--screenshot")) {
            if (i + 1 >= arguments.size()) {
                *error = QStringLiteral("--screenshot needs a file name");
                return options;
            }
            options.screenshotPath = arguments[++i];
        } else if (argument.startsWith(QStringLiteral("--"))) {
            *error = QStringLiteral("unknown option %1").arg(argument);
            return options;
        } else {
            // Anything not starting with "--" is a file, so "a.dsn --screenshot s.png" gives files
            // [a.dsn] and screenshot path s.png.
            options.files.append(argument);
        }
    }
    return options;
}

std::unique_ptr<CMainFrame> CreateMainWindow(const StartOptions& options) {
    auto frame = std::make_unique<CMainFrame>();
    frame->resize(1280, 800);
    // Installed before any file is opened so load messages appear as boxes over the frame.
    InstallMessageBoxes(frame.get());
    if (options.files.isEmpty()) {
        frame->OnFileNew();
    }
    for (const QString& path : options.files) {
        frame->OpenFile(path);
    }
    return frame;
}

void ScheduleScreenshot(CMainFrame& frame, const QString& path) {
    // Two turns of the event loop let the maximised window and its MDI child
    // settle their geometry before the picture is taken.
    QTimer::singleShot(300, &frame, [&frame, path] {
        // The frame is the timer's context, so the call is dropped if the frame goes first;
        // processEvents flushes pending layout before grab renders the frame.
        QApplication::processEvents();
        const bool saved = frame.grab().save(path, "PNG");
        QApplication::exit(saved ? 0 : 1);
    });
}
