/*
 * Drives CMainFrame as a user meets it: Chinese menu and action texts, six status panes, numbered
 * new design windows, saving and reopening, and how OpenFile reports files that fail, recovers
 * damaged designs and asks before opening oversized ones. Start options and the about box are
 * checked too. Messages and questions go through process hooks, captured with RecordedMessages and
 * ScopedHook, so no test waits for a user; the save dialog is answered from a zero-delay timer
 * once it is modal.
 */
#include "base/services/process_hooks.h"
#include "base/services/registry.h"
#include "base/services/status_texts.h"
#include "base/services/user_messages.h"
#include "base/services/version.h"
#include "base/streams/stream_file.h"
#include "model/document/command_ids.h"
#include "model/document/multi_card_document.h"
#include "support/recorded_messages.h"
#include "support/test_files.h"
#include "ui/frame/about_box.h"
#include "ui/frame/command_line.h"
#include "ui/frame/frame_commands.h"
#include "ui/frame/main_frame.h"
#include "ui/panels/edit_toolbar.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <vector>

namespace {

// Menu-bar titles in their left-to-right order, with accelerator markers kept.
QStringList MenuTitles(const CMainFrame& frame) {
    QStringList titles;
    for (QAction* action : frame.menuBar()->actions()) {
        titles << action->text();
    }
    return titles;
}

} // namespace

TEST(MainFrame, MenusReadInChinese) {
    COrvikRegistry registry;
    CMainFrame frame(registry);
    // The order is fixed; "&" marks each menu's accelerator letter.
    EXPECT_EQ(MenuTitles(frame),
              (QStringList{QStringLiteral("文件(&F)"), QStringLiteral("编辑(&E)"),
                           QStringLiteral("查看(&V)"), QStringLiteral("工具(&T)"),
                           QStringLiteral("排列(&A)"), QStringLiteral("名片(&C)"),
                           QStringLiteral("信息(&I)"), QStringLiteral("窗口(&W)"),
                           QStringLiteral("帮助(&H)")}));
    EXPECT_EQ(frame.CommandAction(kCommandAppAbout)->text(), QStringLiteral("关于芮朔印刷(&A)..."));
    EXPECT_EQ(frame.CommandAction(kCommandAppExit)->text(), QStringLiteral("退出(&X)"));
    EXPECT_EQ(frame.CommandAction(kCommandHelp)->text(), QStringLiteral("帮助..."));
    EXPECT_EQ(frame.CommandAction(kCommandWebSite)->text(), QStringLiteral("到芮朔网站"));
    EXPECT_EQ(frame.CommandAction(kCommandSupportMail)->text(), QStringLiteral("支持电子邮件..."));
    // The last menu-bar entry is the help menu, as the order above shows.
    const QList<QAction*> help = frame.menuBar()->actions().back()->menu()->actions();
    EXPECT_TRUE(help.contains(frame.CommandAction(kCommandHelp)));
    EXPECT_TRUE(help.contains(frame.CommandAction(kCommandAppAbout)));
}

TEST(MainFrame, StatusBarHasSixPanesThatTheCardsWrite) {
    COrvikRegistry registry;
    CMainFrame frame(registry);
    const QList<QLabel*> panes = frame.StatusPanes();
    ASSERT_EQ(panes.size(), 6);
    // Panes 3 to 5 show the key-state labels; the cards write the lower panes.
    EXPECT_EQ(panes[3]->text(), QStringLiteral("CAP"));
    EXPECT_EQ(panes[4]->text(), QStringLiteral("NUM"));
    EXPECT_EQ(panes[5]->text(), QStringLiteral("SCRL"));
    frame.OnFileNew();
    // The card's status index 1 lands in pane 1 of the main frame.
    frame.ActiveDesignWindow()->Design().SetStatusText(1, QStringLiteral("选中1个对象"));
    EXPECT_EQ(panes[1]->text(), QStringLiteral("选中1个对象"));
    // The pointer position goes through the status service into a label read through its own
    // accessor.
    ShowStatusText(StatusPlace::PointerPosition, QStringLiteral("12.0,3.5mm"));
    EXPECT_EQ(frame.PointerPositionText()->text(), QStringLiteral("12.0,3.5mm"));
}

TEST(MainFrame, NewCommandOpensNumberedDesignWindows) {
    COrvikRegistry registry;
    CMainFrame frame(registry);
    frame.show();
    // Triggering the action runs the command as the menu item would.
    frame.CommandAction(kCommandFileNew)->trigger();
    frame.CommandAction(kCommandFileNew)->trigger();
    const QList<QMdiSubWindow*> windows = frame.MdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    // Numbering starts at 1 and goes up with each new window of this frame.
    EXPECT_EQ(windows[0]->windowTitle(), QStringLiteral("Corvax1"));
    EXPECT_EQ(windows[1]->windowTitle(), QStringLiteral("Corvax2"));
    // The frame title wraps the active window's title, here the last one opened.
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("芮朔印刷 - [Corvax2]"));
}

TEST(StartOptions, ParsesScreenshotAndFilesAndRejectsUnknownOptions) {
    QString error;
    // A file may come before the option; --screenshot takes the argument after it as its path.
    StartOptions options =
        ParseStartOptions({QStringLiteral("corvessa"), QStringLiteral("a.dsn"),
                           QStringLiteral("--screenshot"), QStringLiteral("out.png")},
                          &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(options.screenshotPath, QStringLiteral("out.png"));
    EXPECT_EQ(options.files, QStringList{QStringLiteral("a.dsn")});

    // With no argument after --screenshot only the error matters, so the result is dropped.
    ParseStartOptions({QStringLiteral("corvessa"), QStringLiteral("--screenshot")}, &error);
    EXPECT_EQ(error.toStdString(), "--screenshot 后面要写文件名");
    // Cleared so the next isEmpty check sees only the next call's outcome.
    error.clear();
    // "/p" takes the next argument as the print path, which then is not listed among the files.
    options = ParseStartOptions(
        {QStringLiteral("corvessa"), QStringLiteral("/p"), QStringLiteral("b.dsn")}, &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(options.printPath, QStringLiteral("b.dsn"));
    EXPECT_TRUE(options.files.isEmpty());
    error.clear();
    ParseStartOptions({QStringLiteral("corvessa"), QStringLiteral("--bogus")}, &error);
    EXPECT_EQ(error.toStdString(), "不认识的选项 --bogus");
}

TEST(AboutBox, ShowsProgramNameAndVersionText) {
    // Matches, for example, "2.05.10 build x7": a number, two two-digit groups and a build word
    // without spaces.
    const QRegularExpression versionForm(QStringLiteral("^\\d+\\.\\d{2}\\.\\d{2} build \\S+$"));
    EXPECT_TRUE(versionForm.match(VersionText()).hasMatch()) << VersionText().toStdString();
    CAboutBox box;
    // The labels are found by object name, so renaming them breaks this lookup.
    const QLabel* version = box.findChild<QLabel*>(QStringLiteral("versionText"));
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(version->text().contains(VersionText()));
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("programName"))->text(),
              QStringLiteral("芮朔印刷"));
}

TEST(MainFrame, SavesTheActiveDesignAndOpensItAgain) {
    QTemporaryDir folder;
    COrvikRegistry registry;
    CMainFrame frame(registry);
    frame.OnFileNew();
    COrvikMultiDoc& design = frame.ActiveDesignWindow()->Design();
    // Adds a second card to the first, checked next.
    design.OnInsertCard();
    ASSERT_EQ(design.CardCount(), 2);

    // Saved without a suffix, the file gets ".dsn", the window takes the file name as its title
    // and the design is no longer modified.
    ASSERT_TRUE(frame.SaveActiveDesign(folder.filePath(QStringLiteral("名片设计"))));
    const QString saved = folder.filePath(QStringLiteral("名片设计.dsn"));
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(frame.MdiArea()->subWindowList().back()->windowTitle(),
              QStringLiteral("名片设计.dsn"));
    EXPECT_FALSE(design.IsModified());

    // Opening the saved file again gives a second window instead of reusing the first.
    frame.OpenFile(saved);
    ASSERT_EQ(frame.MdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(frame.MdiArea()->subWindowList().back()->windowTitle(),
              QStringLiteral("名片设计.dsn"));
    EXPECT_EQ(frame.ActiveDesignWindow()->Design().CardCount(), 2);
}

TEST(MainFrame, AFileThatDoesNotOpenLeavesNoWindowBehind) {
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("pipe.dsn"));
    // A named pipe exists at the path but is not a regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Each case pairs a path with the expected failure and errno, which is 0 where no system error
    // applies.
    const struct {
        QString path;
        FileProblem problem;
    } cases[] = {
        {WriteTestFile(folder.filePath(QStringLiteral("empty.dsn")), {}), {FileFailure::Empty, 0}},
        {WriteTestFile(folder.filePath(QStringLiteral("list.dsn")), "姓名,电话\n张三,1\n"),
         {FileFailure::NotADesign, 0}},
        {WriteTestFile(folder.filePath(QStringLiteral("cut.dsn")),
                       "<?xml version=\"1.0\"?><CorvessaSheets><Corvess"),
         {FileFailure::Damaged, 0}},
        {folder.filePath(QStringLiteral("missing.dsn")), {FileFailure::CannotOpen, ENOENT}},
        {pipe, {FileFailure::NotRegularFile, 0}},
    };
    COrvikRegistry registry;
    CMainFrame frame(registry);
    // The one untitled window every failing case must leave alone.
    frame.OnFileNew();
    for (const auto& [path, problem] : cases) {
        SCOPED_TRACE(path.toStdString());
        // Recorded per case so each case sees exactly its own single message.
        RecordedMessages recorded;
        EXPECT_EQ(frame.OpenFile(path), nullptr);
        EXPECT_EQ(recorded.messages, QStringList{FileProblemMessage(problem, path)});
        ASSERT_EQ(frame.MdiArea()->subWindowList().size(), 1);
        EXPECT_EQ(frame.MdiArea()->subWindowList().front()->windowTitle(),
                  QStringLiteral("Corvax1"));
    }
    // Failed opens used no number: the next new window is still Corvax2.
    frame.OnFileNew();
    EXPECT_EQ(frame.MdiArea()->subWindowList().back()->windowTitle(), QStringLiteral("Corvax2"));
}

TEST(MainFrame, ADamagedDesignOpensAsARecoveredCopyThatSavesUnderANewName) {
    QTemporaryDir folder;
    COrvikRegistry registry;
    CMainFrame frame(registry);
    frame.OnFileNew();
    COrvikMultiDoc& design = frame.ActiveDesignWindow()->Design();
    design.OnInsertCard();
    design.OnInsertCard();
    const QString whole = folder.filePath(QStringLiteral("名片.dsn"));
    ASSERT_TRUE(frame.SaveActiveDesign(whole));
    // Cut inside the last card: the design is read up to there.
    CStreamFile packed(whole, CStreamFile::Direction::Reading, CStreamFile::kPlain,
                       registry.GetContainerSettings());
    const QByteArray xml = packed.ReadAll();
    // Cutting 40 bytes past the start of the last card leaves the third card incomplete; recovery
    // still yields three cards.
    const QByteArray cut = xml.left(xml.lastIndexOf("<Corvessa>") + 40);
    const QString path = WriteTestFile(folder.filePath(QStringLiteral("旧.dsn")), cut);

    RecordedMessages recorded;
    QMdiSubWindow* window = frame.OpenFile(path);
    ASSERT_NE(window, nullptr);
    // The proposed name adds "-恢复" to the damaged file's base name in the same folder.
    const QString proposed = folder.filePath(QStringLiteral("旧-恢复.dsn"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("旧-恢复.dsn"));
    const COrvikMultiDoc& recovered = frame.ActiveDesignWindow()->Design();
    EXPECT_EQ(recovered.CardCount(), 3);
    // No file path, so saving cannot overwrite the damaged file; marked modified so it is not lost
    // unsaved.
    EXPECT_TRUE(recovered.FilePath().isEmpty());
    EXPECT_TRUE(recovered.IsModified());
    EXPECT_EQ(recorded.messages, QStringList{DamagedDesignRecoveredMessage(path, 3, proposed)});

    // Save asks for a name, proposing the recovered copy's; the damaged file
    // stays as it is when the question is not answered.
    QString offered;
    // Fires once the save dialog is modal, records the file it proposes, then cancels it.
    QTimer::singleShot(0, [&offered] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        offered = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    // With no file path, saving must ask for a name instead of writing.
    frame.RouteCommand(kCommandFileSave);
    EXPECT_EQ(offered, proposed);
    EXPECT_EQ(ReadTestFile(path), cut);
    EXPECT_FALSE(QFileInfo::exists(proposed));
}

// A design past a budget may be its user's own large work: the program asks
// before opening it; No opens nothing and leaves no window, Yes opens every
// card.
TEST(MainFrame, ADesignPastABudgetOpensOnlyWhenTheUserSaysYes) {
    // 400 rectangles per card times three cards gives 1 200 objects, over the budget of 1 000 set
    // below.
    QTemporaryDir folder;
    // 1 200 objects on three cards, past a budget of 1 000.
    const QByteArray card =
        "<Corvessa>" +
        QByteArray("<RECTANGLE name='' a='1,1' b='2,2' style='0' fill='0'/>").repeated(400) +
        "</Corvessa>";
    const QString path =
        WriteTestFile(folder.filePath(QStringLiteral("大批.dsn")),
                      "<CorvessaSheets>" + card + card + card + "</CorvessaSheets>");
    COrvikRegistry registry;
    registry.SetMostDesignObjects(1000);
    // The guard removes the budget key when the test leaves its scope, including through a failed
    // ASSERT.
    const auto restore =
        qScopeGuard([&registry] { registry.Remove(QStringLiteral("MostDesignObjects")); });
    CMainFrame frame(registry);
    frame.OnFileNew();
    // No first, then Yes, on the same frame, so after No only the Corvax1 window may exist.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        QStringList asked;
        // Answers the program's question with this case's choice and keeps the question's text.
        const ScopedHook<UserQuestionHandler> answer{&ProcessHooks::userQuestion,
                                                     [&asked, yes](const QString& text) {
                                                         asked << text;
                                                         return yes;
                                                     }};
        RecordedMessages recorded;
        QMdiSubWindow* window = frame.OpenFile(path);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(QStringLiteral("对象超过了一个设计允许的 1000 个")));
        EXPECT_TRUE(asked[0].contains(QStringLiteral("仍然要打开它吗")));
        // The question replaces any message: neither answer reports a problem.
        EXPECT_TRUE(recorded.messages.isEmpty()) << recorded.messages.join('|').toStdString();
        if (!yes) {
            EXPECT_EQ(window, nullptr);
            EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 1);
            continue;
        }
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("大批.dsn"));
        const COrvikMultiDoc& design = frame.ActiveDesignWindow()->Design();
        // Unlike a recovered copy, the file opened after Yes keeps its path and is unmodified.
        EXPECT_EQ(design.FilePath(), path);
        EXPECT_FALSE(design.IsModified());
        ASSERT_EQ(design.CardCount(), 3);
        for (const std::unique_ptr<COrvikDoc>& each : design.Cards()) {
            EXPECT_EQ(each->Objects().size(), 400u);
        }
    }
}

TEST(MainFrame, AFileThatCannotBeOpenedIsReportedOnceWithTheReason) {
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("missing.dsn"));
    const QString garbage =
        WriteTestFile(folder.filePath(QStringLiteral("garbage.dsn")), "not a design at all");
    COrvikRegistry registry;
    CMainFrame frame(registry);
    {
        RecordedMessages recorded;
        // A missing file gives one message naming the path and the reason.
        frame.OpenFile(missing);
        ASSERT_EQ(recorded.messages.size(), 1) << recorded.messages.join('|').toStdString();
        EXPECT_TRUE(recorded.messages[0].contains(missing));
        EXPECT_TRUE(recorded.messages[0].contains(QStringLiteral("文件不存在")));
    }
    {
        RecordedMessages recorded;
        frame.OpenFile(garbage);
        // Unreadable content yields exactly the NotADesign message for that path.
        EXPECT_EQ(recorded.messages,
                  QStringList{FileProblemMessage({FileFailure::NotADesign, 0}, garbage)});
    }
}

TEST(MainFrame, TheEditMenuHoldsTheAlignmentSubmenu) {
    COrvikRegistry registry;
    CMainFrame frame(registry);
    // The edit menu is the second menu-bar entry, following the order checked in the first test.
    QMenu* edit = frame.menuBar()->actions().at(1)->menu();
    ASSERT_NE(edit, nullptr);
    QMenu* align = nullptr;
    for (QAction* action : edit->actions()) {
        // The submenu is matched by its title; if several match, the last one wins.
        if (action->menu() != nullptr && action->text() == QStringLiteral("对齐")) {
            align = action->menu();
        }
    }
    ASSERT_NE(align, nullptr);
    std::vector<CommandId> items;
    for (QAction* action : align->actions()) {
        // Separators become kSeparator; every other item carries its command id as an int in its
        // data.
        items.push_back(action->isSeparator() ? kSeparator : CommandId{action->data().toInt()});
    }
    EXPECT_EQ(items, (std::vector<CommandId>{
                         kCommandAlignLeft, kCommandAlignRight, kCommandAlignTop,
                         kCommandAlignBottom, kCommandCentreHorizontally, kCommandCentreVertically,
                         kSeparator, kCommandSpaceHorizontally, kCommandSpaceVertically, kSeparator,
                         kCommandSameWidth, kCommandSameHeight, kCommandSameSize}));
}
