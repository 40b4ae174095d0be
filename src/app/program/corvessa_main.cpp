// The Corvessa design program.
#include "shell/services/registry.h"
#include "objects/kinds/object_kinds.h"
#include "render/colour/colour_service.h"
#include "render/platform/font_map.h"
#include "shell/frame/first_run.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/program_folders.h"
#include "shell/frame/start_up.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTextStream>

#include <memory>

int main(int argc, char** argv) {
    // Before the application object, so that its font lookups see the map.
    LoadFontMap();
    QApplication app(argc, argv);
    ColourService::Install(std::make_unique<ColourService>());
    QApplication::setOrganizationName(QStringLiteral("Corvessa"));
    QApplication::setApplicationName(QStringLiteral("Corvessa"));

    QString error;
    const StartOptions options = ParseStartOptions(QApplication::arguments(), &error);
    if (!error.isEmpty()) {
        QTextStream(stderr) << "corvessa: " << error << '\n';
        return 2;
    }
    RegisterObjectKinds();
    COrvikRegistry registry;
    PrepareSettingsStore(registry, QApplication::applicationFilePath(), LibraryFolder(),
                         QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    std::unique_ptr<CMainFrame> frame = CreateMainWindow(options);
    frame->showMaximized();
    if (!options.screenshotPath.isEmpty()) {
        ScheduleScreenshot(*frame, options.screenshotPath);
    }
    const int status = QApplication::exec();
    // The designs close with the frame; what they and the session changed in
    // the settings then reaches the file.
    frame.reset();
    COrvikRegistry::Sync();
    return status;
}
