/*
 * Exercises the main window and start-up: menu texts, the New command creating numbered MDI design
 * windows, command-line parsing, the about box's version text, and saving and reopening designs
 * through the frame. Tests that could show message boxes install scoped handlers, and
 * RecordedMessages keeps the texts so a test can compare them with UserMessageText. Each test
 * builds its own CMainFrame, and the numbering of untitled windows starts at 1 for each new frame,
 * as the later tests expect.
 */
#include "document/multi_card_document.h"
#include "shell/frame/about_box.h"
#include "shell/frame/design_window.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/start_up.h"
#include "shell/services/user_messages.h"
#include "shell/services/version.h"
#include "support/test_files.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Collects the top-level menu texts in menu bar order, with their & accelerator markers kept.
QStringList MenuTitles(const CMainFrame& frame) {
    QStringList titles;
    for (QAction* action : frame.menuBar()->actions()) {
        titles << action->text();
    }
    return titles;
}

// Finds an action by its Qt object name anywhere beneath the frame; returns nullptr when no child
// has that name.
QAction* FindAction(const CMainFrame& frame, const QString& objectName) {
    return frame.findChild<QAction*>(objectName);
}

} // namespace

TEST(MainFrame, MenusReadInChinese) {
    CMainFrame frame;
    EXPECT_EQ(MenuTitles(frame),
              (QStringList{QStringLiteral("文件(&F)"), QStringLiteral("窗口(&W)"),
                           QStringLiteral("帮助(&H)")}));
    // Asserted first so the dereference below cannot follow a null pointer.
    ASSERT_NE(FindAction(frame, QStringLiteral("ID_APP_ABOUT")), nullptr);
    EXPECT_EQ(FindAction(frame, QStringLiteral("ID_APP_ABOUT"))->text(),
              QStringLiteral("关于芮朔印刷(&A)..."));
    EXPECT_EQ(FindAction(frame, QStringLiteral("ID_APP_EXIT"))->text(), QStringLiteral("退出(&X)"));
}

TEST(MainFrame, NewCommandOpensNumberedDesignWindows) {
    CMainFrame frame;
    frame.show();
    FindAction(frame, QStringLiteral("ID_FILE_NEW"))->trigger();
    FindAction(frame, QStringLiteral("ID_FILE_NEW"))->trigger();
    const QList<QMdiSubWindow*> windows = frame.MdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[0]->windowTitle(), QStringLiteral("Corvax1"));
    EXPECT_EQ(windows[1]->windowTitle(), QStringLiteral("Corvax2"));
    // The frame title takes the name of the window created last, Corvax2 after two New commands.
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("芮朔印刷 - [Corvax2]"));
}

TEST(MainFrame, StartWithoutArgumentsOpensOneNewDesign) {
    // Start-up shows messages in boxes over the frame; the handlers from
    // before come back for the tests that follow.
    const ScopedUserMessageHandler messages({});
    const ScopedUserQuestionHandler questions({});
    QString error;
    // Only the program name is given, so the options hold no files and start-up falls back to one
    // new design.
    const StartOptions options = ParseStartOptions({QStringLiteral("corvessa")}, &error);
    EXPECT_TRUE(error.isEmpty());
    std::unique_ptr<CMainFrame> frame = CreateMainWindow(options);
    ASSERT_EQ(frame->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(frame->MdiArea()->subWindowList().front()->windowTitle(), QStringLiteral("Corvax1"));
}

TEST(StartOptions, ParsesScreenshotAndFilesAndRejectsUnknownOptions) {
    QString error;
    StartOptions options =
        ParseStartOptions({QStringLiteral("corvessa"), QStringLiteral("a.dsn"),
                           QStringLiteral("--screenshot"), QStringLiteral("out.png")},
                          &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(options.screenshotPath, QStringLiteral("out.png"));
    EXPECT_EQ(options.files, QStringList{QStringLiteral("a.dsn")});

    // --screenshot with no path after it is an error, and an unknown option is named in the error
    // text.
    ParseStartOptions({QStringLiteral("corvessa"), QStringLiteral("--screenshot")}, &error);
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    ParseStartOptions({QStringLiteral("corvessa"), QStringLiteral("--bogus")}, &error);
    EXPECT_TRUE(error.contains(QStringLiteral("--bogus")));
}

TEST(AboutBox, ShowsProgramNameAndVersionText) {
    // Expects three dot-separated numbers, the last two of exactly two digits, then "build" and
    // one token without spaces, for example 1.20.00 build x.
    const QRegularExpression versionForm(QStringLiteral("^\\d+\\.\\d{2}\\.\\d{2} build \\S+$"));
    EXPECT_TRUE(versionForm.match(VersionText()).hasMatch()) << VersionText().toStdString();
    CAboutBox box;
    const QLabel* version = box.findChild<QLabel*>(QStringLiteral("versionText"));
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(version->text().contains(VersionText()));
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("programName"))->text(),
              QStringLiteral("芮朔印刷"));
}

namespace {

// Records the program's messages instead of showing message boxes.
class RecordedMessages {
public:
    // Texts in the order they were reported; the icon is dropped.
    QStringList messages;

private:
    // Declared after messages, so the list is constructed before the handler that appends to it;
    // when the object is destroyed, the previous handler comes back.
    const ScopedUserMessageHandler recording{
        [this](const QString& text, MessageIcon) { messages.append(text); }};
};

} // namespace

TEST(MainFrame, SavesTheActiveDesignAndOpensItAgain) {
    QTemporaryDir folder;
    CMainFrame frame;
    frame.OnFileNew();
    COrvikMultiDoc& design = frame.ActiveDesignWindow()->Design();
    design.OnInsertCard();
    ASSERT_EQ(design.CardCount(), 2);

    // Saving to a name without an extension adds .dsn, and the window title becomes the file name.
    ASSERT_TRUE(frame.SaveActiveDesign(folder.filePath(QStringLiteral("名片设计"))));
    const QString saved = folder.filePath(QStringLiteral("名片设计.dsn"));
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(frame.MdiArea()->subWindowList().back()->windowTitle(),
              QStringLiteral("名片设计.dsn"));
    // A successful save clears the modified flag set by the inserted card.
    EXPECT_FALSE(design.IsModified());

    // Opening the saved file adds a second window instead of reusing the first.
    frame.OpenFile(saved);
    ASSERT_EQ(frame.MdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(frame.MdiArea()->subWindowList().back()->windowTitle(),
              QStringLiteral("名片设计.dsn"));
    EXPECT_EQ(frame.ActiveDesignWindow()->Design().CardCount(), 2);
}

TEST(MainFrame, AnUnreadableFileLeavesANewDesignAndSaysWhy) {
    QTemporaryDir folder;
    // The root element is not one the loader accepts, so the open reports the later-version
    // message.
    const QString path = WriteTestFile(folder.filePath(QStringLiteral("later.dsn")),
                                       "<?xml version=\"1.0\"?><NewerDesign/>");
    RecordedMessages recorded;
    CMainFrame frame;
    frame.OpenFile(path);
    EXPECT_EQ(recorded.messages, QStringList{UserMessageText(kMessageLaterVersion)});
    // The failed open still leaves an active untitled design with one card and no path.
    ASSERT_NE(frame.ActiveDesignWindow(), nullptr);
    const COrvikMultiDoc& design = frame.ActiveDesignWindow()->Design();
    EXPECT_EQ(design.CardCount(), 1);
    EXPECT_TRUE(design.FilePath().isEmpty());
    EXPECT_EQ(frame.MdiArea()->subWindowList().back()->windowTitle(), QStringLiteral("Corvax1"));
}
