#pragma once

#include "base/services/process_hooks.h"
#include "carddata/info/info_map.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class CMainFrame;
struct StartOptions;
class COrvikRegistry;

// Where the program is and where its desktop registration goes.
struct AppEnvironment {
    QString programPath;           // the program file, as the desktop entry runs it
    QString libraryFolder;         // symbol libraries listed on the first run
    QString dataFolder;            // the user's data folder for the desktop registration
    QStringList sharedDataFolders; // the system's data folders, where a package registers
};

// The running program's own environment.
AppEnvironment ProgramEnvironment();

// The application: it starts the program in its steps and owns what lives
// as long as the process does: the settings store, the main frame and the
// personal information. The colour service and the object kinds are set up
// by the shared start-up before it; template edit mode is a switch of
// base/services, which the layers below the application read.
class COrvikApp {
public:
    // What the template-link step did: the user declined the download (the
    // program ends) or the link was dealt with.
    enum class LinkOutcome { Declined, Handled };
    using TemplateLinkHandler = std::function<LinkOutcome(const QString& link)>;

    explicit COrvikApp(AppEnvironment programEnvironment = ProgramEnvironment());
    ~COrvikApp();
    COrvikApp(const COrvikApp&) = delete;
    COrvikApp& operator=(const COrvikApp&) = delete;

    // The program once the shared start-up made the Qt application: the
    // application's steps and the event loop. Returns the process's exit
    // status.
    static int Run();

    // The steps once the Qt application exists: the template link, the
    // settings store (with the first-run work), the main frame, the command
    // line, the personal information, the maximized main window and the
    // autosave timer. False ends the program with ExitCode().
    bool InitInstance(const QStringList& arguments);
    int ExitCode() const { return exitCode; }

    COrvikRegistry& Registry() const { return *registry; }
    CMainFrame* MainFrame() const { return frame.get(); }
    // Whether this start did the first-run work.
    bool FirstRun() const { return firstRun; }

    // The personal information, loaded at start with its custom labels.
    InfoMap& PersonalInfo() { return personalInfo; }

    // The download of a template named by a "qvlt://" link; the program's
    // own fetches it into the template folder from the vendor's site.
    void SetTemplateLinkHandler(TemplateLinkHandler handler);

    // The autosave interval in minutes, read once at start; setting it keeps
    // it for the process and restarts the timer (0 is off).
    int AutoSaveInterval() const { return autoSaveMinutes; }
    void SetAutoSaveInterval(int minutes);

    // What the event loop does with an exception that escaped a command or
    // other handler: writes the autosave copies of the modified designs and
    // says once that the action failed; the program goes on.
    void RescueWork();

private:
    bool HandleTemplateLink(QStringList& arguments);
    bool CarryOutCommandLine(const StartOptions& options);

    AppEnvironment environment;
    std::unique_ptr<COrvikRegistry> registry;
    std::unique_ptr<CMainFrame> frame;
    TemplateLinkHandler templateLink;
    InfoMap personalInfo;
    int autoSaveMinutes = 0;
    int exitCode = 0;
    bool firstRun = false;
    bool rescuing = false;
    // Installed once the main frame exists; goes before the frame does.
    std::optional<ScopedHook<EventFailureHandler>> failureRescue;
};
