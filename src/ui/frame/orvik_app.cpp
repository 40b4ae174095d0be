#include "ui/frame/orvik_app.h"

#include "base/services/process_hooks.h"
#include "base/services/registry.h"
#include "base/services/template_edit_mode.h"
#include "base/services/user_messages.h"
#include "carddata/info/info_labels.h"
#include "carddata/templates/data_folders.h"
#include "carddata/weblinks/template_link_download.h"
#include "model/design_format/template_thumbnail.h"
#include "model/document/command_ids.h"
#include "ui/frame/autosave_timer.h"
#include "ui/frame/child_frame.h"
#include "ui/frame/command_line.h"
#include "ui/frame/file_dialogs.h"
#include "ui/frame/first_run.h"
#include "ui/frame/help_commands.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/message_boxes.h"
#include "ui/panels/edit_dlg_text_edit.h"
#include "ui/panels/edit_toolbar.h"
#include "ui/view/orvik_view.h"

#include <QApplication>
#include <QDockWidget>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>
#include <QTimer>

#include <exception>
#include <optional>

namespace {

// The keys of every labelled slot of personal information, Chinese first:
// the names a text offers in template edit mode.
QStringList InformationFieldNames() {
    QStringList names;
    for (const InfoLanguage language : {InfoLanguage::Chinese, InfoLanguage::English}) {
        for (int slot = 1; slot <= kInfoSlotCount; ++slot) {
            if (!InfoLabels().Label(language, slot).isEmpty()) {
                names.append(InfoLabels().Key(language, slot));
            }
        }
    }
    return names;
}

void ReportStartProblem(const QString& text) {
    QTextStream(stderr) << "corvessa: " << text << '\n';
}

// Once the window is shown and laid out, renders it into path as PNG and
// quits the application with status 0 (status 1 when the file cannot be
// written).
void ScheduleScreenshot(CMainFrame& frame, const QString& path) {
    QTimer::singleShot(300, &frame, [&frame, path] {
        QApplication::processEvents();
        // The panels, when the user made them float over the main window,
        // are shown where they stand.
        QPixmap picture = frame.grab();
        QWidget* panels = frame.PanelDock();
        if (panels->isVisible() && panels->isWindow()) {
            QPainter painter(&picture);
            painter.drawPixmap(panels->geometry().topLeft() - frame.geometry().topLeft(),
                               panels->grab());
        }
        const bool saved = picture.save(path, "PNG");
        QApplication::exit(saved ? 0 : 1);
    });
}

} // namespace

AppEnvironment ProgramEnvironment() {
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QStringList shared = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    shared.removeAll(own);
    return {QCoreApplication::applicationFilePath(), LibraryFolder(), own, shared};
}

COrvikApp::COrvikApp(AppEnvironment programEnvironment)
    : environment(std::move(programEnvironment)), templateLink([](const QString& link) {
          // The questions come before the main window exists.
          InstallMessageBoxes(nullptr);
          return DownloadLinkedTemplate(link, TemplateFolder(), COrvikRegistry())
                     ? LinkOutcome::Handled
                     : LinkOutcome::Declined;
      }) {}

COrvikApp::~COrvikApp() {
    failureRescue.reset();
    // The designs close with the frame; what they and the session changed in
    // the settings then reaches the file.
    frame.reset();
    COrvikRegistry::Sync();
}

int COrvikApp::Run() {
    // The desktop finds the window's icon and name through the desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("corvessa"));
    const ScopedHook<UrlOpener> desktop(&ProcessHooks::urlOpener, OpenUrlOnDesktop);
    COrvikApp app;
    if (!app.InitInstance(QCoreApplication::arguments())) {
        return app.ExitCode();
    }
    return QApplication::exec();
}

void COrvikApp::SetTemplateLinkHandler(TemplateLinkHandler handler) {
    templateLink = std::move(handler);
}

bool COrvikApp::HandleTemplateLink(QStringList& arguments) {
    const QString line = arguments.join(QLatin1Char(' '));
    if (!templateLink || !line.contains(QStringLiteral("qvlt://")) ||
        !line.contains(QStringLiteral(".dst"))) {
        return true;
    }
    const QString link = arguments.size() > 1 ? arguments.mid(1).join(QLatin1Char(' ')) : line;
    if (templateLink(link) == LinkOutcome::Declined) {
        return false;
    }
    // Whatever the download did, the link is no file to open.
    arguments = arguments.mid(0, 1);
    return true;
}

bool COrvikApp::InitInstance(const QStringList& givenArguments) {
    QStringList arguments = givenArguments;
    if (!HandleTemplateLink(arguments)) {
        exitCode = 0;
        return false;
    }
    QString error;
    const StartOptions options = ParseStartOptions(arguments, &error);
    if (!error.isEmpty()) {
        ReportStartProblem(error);
        exitCode = 2;
        return false;
    }
    registry = std::make_unique<COrvikRegistry>();
    firstRun = PrepareSettingsStore(*registry, environment.programPath, environment.libraryFolder,
                                    environment.dataFolder, environment.sharedDataFolders);
    frame = std::make_unique<CMainFrame>(*registry);
    frame->UsePersonalInfo(personalInfo, InfoLabels());
    frame->SetTextPanelEnvironment({[] { return TemplateEditMode(); }, InformationFieldNames,
                                    [this](const QString& key) -> std::optional<QString> {
                                        if (const QString* value = personalInfo.Find(key)) {
                                            return *value;
                                        }
                                        return std::nullopt;
                                    }});
    frame->resize(1280, 800);
    InstallMessageBoxes(frame.get());
    InstallFileDialogs(frame.get());
    failureRescue.emplace(&ProcessHooks::eventFailure, [this](const char*) { RescueWork(); });
    if (!CarryOutCommandLine(options)) {
        return false;
    }
    personalInfo = LoadPersonalInfo(*registry, InfoLabels());
    frame->showMaximized();
    frame->OfferRecovery();
    autoSaveMinutes = registry->GetAutoSave();
    frame->Autosave().SetIntervalMinutes(autoSaveMinutes);
    if (!options.screenshotPath.isEmpty()) {
        ScheduleScreenshot(*frame, options.screenshotPath);
    }
    return true;
}

bool COrvikApp::CarryOutCommandLine(const StartOptions& options) {
    if (!options.printPath.isEmpty()) {
        // Printed on the default printer; the program then ends.
        frame->OpenFile(options.printPath);
        CChildFrame* window = frame->ActiveDesignWindow();
        auto* view = window != nullptr ? qobject_cast<COrvikView*>(window->View()) : nullptr;
        QPrinter printer(QPrinter::HighResolution);
        exitCode = view != nullptr && view->PrintWith(printer, kCommandPrintDirect) ? 0 : 1;
        return false;
    }
    if (options.files.isEmpty()) {
        frame->OnFileNew();
    }
    for (const QString& path : options.files) {
        frame->OpenFile(path);
    }
    return true;
}

void COrvikApp::RescueWork() {
    // A failure while the message is up is the same failure's aftermath.
    if (rescuing || !frame) {
        return;
    }
    rescuing = true;
    try {
        frame->AutosaveAll();
    } catch (const std::exception&) {
        // Nothing more can be saved; the message still goes out.
    }
    ShowUserMessage(UserMessageText(kMessageCommandFailed), MessageIcon::Error);
    rescuing = false;
}

void COrvikApp::SetAutoSaveInterval(int minutes) {
    autoSaveMinutes = minutes;
    registry->SetAutoSave(minutes);
    if (frame) {
        frame->Autosave().SetIntervalMinutes(minutes);
    }
}
