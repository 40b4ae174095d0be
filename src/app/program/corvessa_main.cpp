// The Corvessa design program.
#include "shell/frame/first_run.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/program_folders.h"
#include "shell/frame/start_up.h"
#include "shell/services/registry.h"
#include "shell/startup/program_start.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTextStream>

#include <memory>

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> application =
        StartProgram(argc, argv, ApplicationKind::Windows);

    QString error;
    const StartOptions options = ParseStartOptions(QApplication::arguments(), &error);
    if (!error.isEmpty()) {
        QTextStream(stderr) << "corvessa: " << error << '\n';
        return 2;
    }
    COrvikRegistry registry;
    PrepareSettingsStore(registry, QApplication::applicationFilePath(), LibraryFolder(),
                         QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    std::unique_ptr<CMainFrame> frame = CreateMainWindow(options);
    frame->showMaximized();
    if (!options.screenshotPath.isEmpty()) {
        ScheduleScreenshot(*frame, options.screenshotPath);
    }
    return QApplication::exec();
}
