// The Corvessa design program.
#include "document/registry.h"
#include "shell/first_run.h"
#include "shell/main_frame.h"
#include "shell/program_folders.h"
#include "shell/start_up.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTextStream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Set right after the application exists, so the settings and standard paths used below
    // resolve under these names.
    QApplication::setOrganizationName(QStringLiteral("Corvessa"));
    QApplication::setApplicationName(QStringLiteral("Corvessa"));

    QString error;
    const StartOptions options = ParseStartOptions(QApplication::arguments(), &error);
    // Unusable start options end the program with 2 before any window exists.
    if (!error.isEmpty()) {
        QTextStream(stderr) << "corvessa: " << error << '\n';
        return 2;
    }
    // The registry lives until main returns, so it outlasts the event loop below.
    COrvikRegistry registry;
    PrepareSettingsStore(registry, QApplication::applicationFilePath(), LibraryFolder(),
                         QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    std::unique_ptr<CMainFrame> frame = CreateMainWindow(options);
    frame->showMaximized();
    // A screenshot is scheduled only when a path was given at start.
    if (!options.screenshotPath.isEmpty()) {
        ScheduleScreenshot(*frame, options.screenshotPath);
    }
    return QApplication::exec();
}
