/*
 * Exercises the application object from start to finish: first-run settings and desktop
 * registration, the maximised frame with one new design, loading personal information, the
 * autosave period, recovery from a throwing event handler, template links on the command line, the
 * help commands and command-line printing. Most tests build a StartedApp over a fresh temporary
 * folder, so every file written at start-up lands there, and they call ClearSettingsStore before
 * and after so that no setting carries from one test to the next. The help tests use a bare
 * CMainFrame instead, with the URL opener replaced by a recording hook.
 */
#include "base/services/process_hooks.h"
#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "carddata/info/info_labels.h"
#include "carddata/info/info_map.h"
#include "model/design_format/design_file.h"
#include "model/document/command_ids.h"
#include "model/document/multi_card_document.h"
#include "support/private_settings.h"
#include "support/recorded_messages.h"
#include "ui/frame/autosave_timer.h"
#include "ui/frame/child_frame.h"
#include "ui/frame/help_commands.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/orvik_app.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// An application started in private folders, its messages recorded.
struct StartedApp {
    // The library folder and the data folder both point into the temporary directory, so the
    // desktop entry and other start-up files are written there and vanish with it.
    explicit StartedApp(const QTemporaryDir& data)
        : app(AppEnvironment{QStringLiteral("/opt/corvessa/corvessa"),
                             data.filePath(QStringLiteral("library")),
                             data.path(),
                             {}}) {}

    // By default the only argument is the program name, as in argv[0], so start-up opens no file.
    bool Start(const QStringList& arguments = {QStringLiteral("corvessa")}) {
        // Messages shown during InitInstance go to whatever handler is installed at that moment
        // and are not recorded; only messages shown after it end up in messages.
        const bool started = app.InitInstance(arguments);
        // Start-up put up message boxes; the recording comes back.
        ReplaceHook(&ProcessHooks::userMessage,
                    [this](const QString& text, MessageIcon) { messages << text; });
        return started;
    }

    // The texts of user messages shown after Start, in the order they came.
    QStringList messages;
    // What the application installs goes with it.
    const ScopedHooks restore;
    // Installed with an empty handler before app is constructed, and put back when the struct
    // goes.
    const ScopedHook<UserMessageHandler> noMessages{&ProcessHooks::userMessage, {}};
    // Questions to the user get an empty handler for the whole life of the application.
    const ScopedHook<UserQuestionHandler> questions{&ProcessHooks::userQuestion, {}};
    // Declared last, so the hooks above are already in place when it is constructed and still in
    // place when it is destroyed.
    COrvikApp app;
};

// Where start-up is expected to register the program, under the temporary data folder.
QString DesktopEntry(const QTemporaryDir& data) {
    return QDir(data.path()).filePath(QStringLiteral("applications/corvessa.desktop"));
}

} // namespace

// Two starts share one data folder and one settings store; only the first counts as a first run.
TEST(OrvikApp, FirstStartWritesThePageSizeAndRegistersASecondDoesNot) {
    // An empty store makes this start look like the very first.
    ClearSettingsStore();
    QTemporaryDir data;
    {
        StartedApp first(data);
        ASSERT_TRUE(first.Start());
        EXPECT_TRUE(first.app.FirstRun());
        // An unset page size becomes an empty QSize and fails the comparison, instead of
        // dereferencing an empty optional.
        EXPECT_EQ(first.app.Registry().GetPageSize().value_or(QSize()), QSize(960, 280));
        EXPECT_TRUE(QFile::exists(DesktopEntry(data)));
    }
    // Removing the entry lets the check below show that the second start did not write it again.
    QFile::remove(DesktopEntry(data));
    {
        StartedApp second(data);
        ASSERT_TRUE(second.Start());
        EXPECT_FALSE(second.app.FirstRun());
        EXPECT_FALSE(QFile::exists(DesktopEntry(data)));
    }
    // Leaves the store empty for later tests.
    ClearSettingsStore();
}

// With no file on the command line, start-up opens a single new design in a maximised frame and
// shows no message.
TEST(OrvikApp, StartsMaximizedWithOneNewDesign) {
    ClearSettingsStore();
    QTemporaryDir data;
    StartedApp started(data);
    ASSERT_TRUE(started.Start());
    CMainFrame* frame = started.app.MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
    ASSERT_EQ(frame->MdiArea()->subWindowList().size(), 1);
    // The default title of the first new design.
    EXPECT_EQ(frame->MdiArea()->subWindowList().front()->windowTitle(), QStringLiteral("Corvax1"));
    EXPECT_TRUE(started.messages.isEmpty());
    ClearSettingsStore();
}

TEST(OrvikApp, StartUpLoadsThePersonalInformationWithItsCustomLabels) {
    ClearSettingsStore();
    // Each line is label|value. A label with the en_ prefix comes out as an English label without
    // the prefix, and the others as Chinese labels; the checks below look at slot 15 of each
    // language.
    COrvikRegistry().SetInfo(QStringLiteral("姓名|张伟\n生日|5月1日\nen_Hobby|chess"));
    QTemporaryDir data;
    StartedApp started(data);
    ASSERT_TRUE(started.Start());
    EXPECT_EQ(started.app.PersonalInfo().Value(QStringLiteral("姓名")), QStringLiteral("张伟"));
    EXPECT_EQ(InfoLabels().Label(InfoLanguage::Chinese, 15), QStringLiteral("生日"));
    EXPECT_EQ(InfoLabels().Label(InfoLanguage::English, 15), QStringLiteral("Hobby"));
    // The information commands of the frame work on the loaded information.
    CMainFrame* frame = started.app.MainFrame();
    EXPECT_TRUE(frame->StateOf(kCommandApplyCurrentInfo).enabled);
    EXPECT_TRUE(frame->CommandAction(kCommandPersonalInfo) != nullptr);
    // The label tables are global; putting back the default tables keeps the custom labels out of
    // later tests.
    InfoLabels() = InfoLabelTables();
    ClearSettingsStore();
}

// Each case starts the program with a given stored autosave value in minutes and checks the
// timer's period in milliseconds.
TEST(OrvikApp, TheAutosaveTimerFollowsTheSetting) {
    struct Case {
        std::optional<int> setting;
        int periodMs;
    };
    // Values out of range are clamped when read: 35 792 minutes in
    // milliseconds would pass the largest int and wrap the timer's period.
    const Case cases[] = {{0, 0},      {std::nullopt, 600000}, {1, 60000},
                          {3, 180000}, {35792, 3600000},       {-1, 0}};
    for (const Case& entry : cases) {
        // Failures are labelled with the expected period, which tells the cases apart.
        SCOPED_TRACE(entry.periodMs);
        // Clearing the store for each case lets the nullopt case read the default and not the
        // previous case's value.
        ClearSettingsStore();
        if (entry.setting) {
            COrvikRegistry().SetAutoSave(*entry.setting);
        }
        QTemporaryDir data;
        StartedApp started(data);
        ASSERT_TRUE(started.Start());
        const AutosaveTimer& timer = started.app.MainFrame()->Autosave();
        // A period of 0 must go with a stopped timer, and any other period with a running one.
        EXPECT_EQ(timer.IsRunning(), entry.periodMs != 0);
        EXPECT_EQ(timer.PeriodMs(), entry.periodMs);

        // The options change it for the running program at once.
        started.app.SetAutoSaveInterval(2);
        // 2 minutes is 2 × 60000 = 120000 ms, applied to the timer that is already running.
        EXPECT_EQ(timer.PeriodMs(), 120000);
        // The new interval is also written to the settings.
        EXPECT_EQ(started.app.Registry().GetAutoSave(), 2);
        started.app.SetAutoSaveInterval(0);
        // Setting 0 stops the timer at once.
        EXPECT_FALSE(timer.IsRunning());
    }
    ClearSettingsStore();
}

// A handler that throws, as a command with a fault would, reached through
// the event loop: the modified design gets its autosave copy, the message
// comes once, and the program goes on taking events and commands.
TEST(OrvikApp, AnExceptionFromAHandlerSavesTheWorkSaysSoOnceAndTheProgramGoesOn) {
    // The design is saved to a file first, so that there is a path whose autosave copy can be
    // checked.
    ClearSettingsStore();
    QTemporaryDir data;
    const QString path = data.filePath(QStringLiteral("card.dsn"));
    {
        // The design lives in its own scope, so it is gone before the application opens the same
        // file.
        COrvikMultiDoc design;
        design.NewDocument();
        ASSERT_TRUE(SaveDesignFile(design, path));
    }
    StartedApp started(data);
    // A path after the program name makes start-up open that design.
    ASSERT_TRUE(started.Start({QStringLiteral("corvessa"), path}));
    CMainFrame& frame = *started.app.MainFrame();
    ASSERT_EQ(frame.DesignWindows().size(), 1);
    // Inserting a card marks the design modified, so there is work for the autosave to save.
    frame.ActiveDesignWindow()->Design().OnInsertCard();
    // The autosave copy must not exist yet; if it exists afterwards, it was written while the
    // exception was handled.
    ASSERT_FALSE(QFile::exists(AutosavePath(path)));

    bool after = false;
    // The throw comes from a callback that the event loop runs, so what catches it lies in the
    // program's event handling and not in this test.
    QTimer::singleShot(0, &frame, [] { throw std::out_of_range("no such kind"); });
    // Queued to run after the throwing callback; it runs only if the loop keeps dispatching
    // events.
    QTimer::singleShot(1, &frame, [&after] { after = true; });
    // Runs the event loop for 50 ms so that both timers fire.
    QTest::qWait(50);

    // Exactly one message, the generic text for a failed command, with no repeat.
    EXPECT_EQ(started.messages, QStringList{UserMessageText(kMessageCommandFailed)});
    EXPECT_TRUE(QFile::exists(AutosavePath(path)));
    EXPECT_TRUE(after) << "the event loop goes on";
    frame.CommandAction(kCommandFileNew)->trigger();
    // A new design after the failure shows that commands are still carried out.
    EXPECT_EQ(frame.DesignWindows().size(), 2) << "and so do the commands";
    // The first design is still marked modified; writing the autosave copy does not clear the
    // flag.
    EXPECT_TRUE(frame.DesignWindows().front()->Design().IsModified());
    ClearSettingsStore();
}

// A template link given on the command line goes to the link handler. If the handler takes it,
// start-up continues with a new design; if it declines, start-up fails.
TEST(OrvikApp, ATemplateLinkIsHandedToTheDownloadAndNotOpenedAsAFile) {
    ClearSettingsStore();
    QTemporaryDir data;
    const QString link = QStringLiteral("qvlt://www.corvessa.example/t/a.dst");
    QStringList links;
    {
        StartedApp started(data);
        // The handler must be set before Start, because start-up looks at the command line during
        // InitInstance.
        started.app.SetTemplateLinkHandler([&links](const QString& given) {
            links << given;
            return COrvikApp::LinkOutcome::Handled;
        });
        // The link is passed just as a file path would be.
        ASSERT_TRUE(started.Start({QStringLiteral("corvessa"), link}));
        EXPECT_EQ(links, QStringList{link});
        // The command line was emptied: a new design, no attempt to open it.
        EXPECT_EQ(started.app.MainFrame()->MdiArea()->subWindowList().front()->windowTitle(),
                  QStringLiteral("Corvax1"));
        EXPECT_TRUE(started.messages.isEmpty());
    }
    // A second application on the same data folder, started after the first has been destroyed.
    StartedApp declined(data);
    declined.app.SetTemplateLinkHandler(
        [](const QString&) { return COrvikApp::LinkOutcome::Declined; });
    // A declined link makes Start return false before any main frame is made.
    EXPECT_FALSE(declined.Start({QStringLiteral("corvessa"), link}));
    EXPECT_EQ(declined.app.MainFrame(), nullptr);
    ClearSettingsStore();
}

// The three help-menu commands open, in order, the local manual, the web site and a support mail
// address, all through the URL-opener hook.
TEST(HelpMenu, HelpWebSiteAndMailOpenTheManualAndTheVendorsLinks) {
    COrvikRegistry registry;
    CMainFrame frame(registry);
    QList<QUrl> opened;
    // The hook records each URL and reports success, so no browser or mail program is started.
    const ScopedHook<UrlOpener> opener(&ProcessHooks::urlOpener, [&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    const RecordedMessages recorded;

    // HelpFilePath must point at an existing file; otherwise the help command would show a message
    // and open nothing.
    ASSERT_TRUE(QFile::exists(HelpFilePath())) << "the manual lies beside the test program";
    frame.CommandAction(kCommandHelp)->trigger();
    frame.CommandAction(kCommandWebSite)->trigger();
    frame.CommandAction(kCommandSupportMail)->trigger();
    // The list order matches the order in which the commands were triggered.
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(HelpFilePath()),
                                   QUrl(QStringLiteral("https://www.corvessa.example/")),
                                   QUrl(QStringLiteral("mailto:support@corvessa.example"))}));
    EXPECT_TRUE(recorded.messages.isEmpty());
}

// A help path that does not exist produces one message naming the path, and nothing is opened.
TEST(HelpMenu, AMissingHelpFileIsSaid) {
    const QTemporaryDir data;
    // The temporary folder is empty, so this file never exists.
    const QString path = data.filePath(QStringLiteral("manual/index.html"));
    bool opened = false;
    const ScopedHook<UrlOpener> opener(&ProcessHooks::urlOpener,
                                       [&opened](const QUrl&) { return opened = true; });
    const RecordedMessages recorded;

    OpenHelpFile(path);
    ASSERT_EQ(recorded.messages.size(), 1);
    EXPECT_TRUE(recorded.messages[0].contains(path));
    EXPECT_FALSE(opened);
}

TEST(OrvikApp, PrintOnTheCommandLineAsksForAPrinterAndEnds) {
    // With a default printer the job would go straight to it without a dialog, and the cancel
    // below would never happen.
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "the default printer would print";
    }
    ClearSettingsStore();
    QTemporaryDir data;
    const QString path = data.filePath(QStringLiteral("card.dsn"));
    {
        COrvikMultiDoc design;
        design.NewDocument();
        ASSERT_TRUE(SaveDesignFile(design, path));
    }
    StartedApp started(data);
    bool asked = false;
    // Without a default printer the print dialog asks for one; cancelling
    // it prints nothing.
    QTimer::singleShot(0, [&asked] {
        // The timer fires inside the print dialog's own event loop while Start is still running,
        // so the dialog is the active modal widget.
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        asked = true;
        dialog->reject();
    });
    // /p followed by a path asks for printing instead of editing; start-up then ends, and Start
    // returns false.
    EXPECT_FALSE(started.Start({QStringLiteral("corvessa"), QStringLiteral("/p"), path}));
    EXPECT_TRUE(asked);
    // Cancelling the printer choice gives exit code 1.
    EXPECT_EQ(started.app.ExitCode(), 1);
    // The frame exists but was never shown, because the program ends after printing.
    EXPECT_FALSE(started.app.MainFrame()->isVisible());
    ClearSettingsStore();
}
