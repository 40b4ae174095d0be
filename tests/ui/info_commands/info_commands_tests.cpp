/*
 * Drives CInfoCommands end to end with real dialogs, key events and files. Each test starts from
 * the fixture's registry, information map, label tables and a one-card design. The fixture
 * replaces the file and merge dialogs with lambdas that return its paths and answer, and records
 * user messages through a scoped hook. Dialog tests queue a zero-delay timer before calling
 * OnCommand, so the queued lambda runs inside the modal dialog's event loop, types as an input
 * method would and presses a button by its text. Batch tests write CSV lists and templates into a
 * temporary folder and check the cards made and the messages told. CBatchProgress is also checked
 * on its own, for when it appears and how its cancel stops a batch.
 */
#include "base/services/process_hooks.h"
#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "carddata/batch/merge_preview.h"
#include "carddata/batch/stdio_file_ex.h"
#include "carddata/card_fixture.h"
#include "carddata/info/info_labels.h"
#include "carddata/info/info_map.h"
#include "model/document/command_ids.h"
#include "support/empty_settings_store.h"
#include "support/test_files.h"
#include "ui/info_commands/batch_progress.h"
#include "ui/info_commands/dlg_info.h"
#include "ui/info_commands/info_commands.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Finds a line edit on a dialog page by its object name, "edit" followed by the id. It returns
// null when no box has that name, so a wrong id fails at the caller's dereference.
QLineEdit* Box(QWidget* page, int id) {
    return page->findChild<QLineEdit*>(QStringLiteral("edit%1").arg(id));
}

// Types text into box as key events carrying the characters, as an input
// method delivers Chinese text.
void TypeInto(QLineEdit* box, const QString& text) {
    // The click gives the box focus first. Each character then arrives as its own key event with
    // no key code, only text.
    QTest::mouseClick(box, Qt::LeftButton);
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Presses the first push button whose text matches exactly. When none matches, it records a
// non-fatal failure and returns, so the test goes on.
void ClickButton(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

// Types into the information dialog once it runs modally: the name on the
// Chinese page, a custom label with its value, then the English name on the
// page of the second tab; then presses button.
void WhenTheDialogRuns(const QString& button) {
    // A zero-delay timer fires only once control is back in an event loop. Here that loop is the
    // modal one the command opens, so the lambda finds the dialog as the active modal widget. A
    // failing ASSERT inside returns from the lambda alone.
    QTimer::singleShot(0, [button] {
        auto* dialog = qobject_cast<CDlgInfo*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("录入信息"));
        QTabWidget* tabs = dialog->Tabs();
        ASSERT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("中文"));
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("英文"));
        QWidget* chinese = dialog->DetailPage(InfoLanguage::Chinese);
        TypeInto(Box(chinese, kFirstValueBoxId), QStringLiteral("张伟"));
        TypeInto(Box(chinese, kFirstCustomLabelBoxId), QStringLiteral("生日"));
        // kFirstValueBoxId + 14 is the value box beside the first custom label box. The first test
        // reads the label typed there back as label 15, so value box n goes with label n + 1; box
        // 0 is the name, and box 4 holds 电话 in the display test.
        TypeInto(Box(chinese, kFirstValueBoxId + 14), QStringLiteral("5月1日"));
        QTabBar* bar = tabs->tabBar();
        // Clicks the centre of the second tab's rectangle, so the page switch comes from the tab
        // bar as a user's click would.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        EXPECT_EQ(tabs->currentIndex(), 1);
        QWidget* english = dialog->DetailPage(InfoLanguage::English);
        TypeInto(Box(english, kFirstValueBoxId), QStringLiteral("Zhang Wei"));
        ClickButton(dialog, button);
    });
}

// Each test gets one design with a single new card as the active design. Setting active to null
// shows how the commands behave with no design. The fixture's paths and mergeAnswer steer the
// replaced dialogs.
class InfoCommandsTest : public ::testing::Test {
protected:
    InfoCommandsTest() {
        design.AppendNewCard();
        // The save and open dialogs become lambdas that return savePath and openPath as they stand
        // when the command runs. An empty openPath acts as a cancelled dialog, as the end of the
        // apply test shows.
        commands.SetFileDialogs({[this](QWidget*) { return savePath; },
                                 [this](QWidget*) { return openPath; }});
        // The merge dialog lambda logs preview.RecordCount() and answers mergeAnswer. Tests can
        // then see that it was shown and with how many records, and can make it cancel.
        commands.SetMergeDialog([this](QWidget*, MergePreview& preview) {
            previewedRecords.push_back(preview.RecordCount());
            return mergeAnswer;
        });
    }

    QTemporaryDir folder;
    const EmptySettingsStore store;
    COrvikRegistry settings;
    InfoMap map;
    InfoLabelTables labels;
    COrvikMultiDoc design;
    COrvikMultiDoc* active = &design;
    // Members are built in declaration order, so commands is constructed after the folder, map,
    // labels and settings it takes. Templates named in a list are found in the folder given here
    // with its trailing slash: gold resolves to gold.dst there.
    CInfoCommands commands{nullptr, map, labels, settings, [this] { return active; },
                           folder.path() + QStringLiteral("/")};
    QString savePath;
    QString openPath;
    // What the merge dialog answers, and the record counts it was shown.
    bool mergeAnswer = true;
    std::vector<int> previewedRecords;
    std::vector<QString> messages;
    // For the fixture's lifetime this replaces the process-wide user message handler, so every
    // message told during a test lands in messages.
    const ScopedHook<UserMessageHandler> recording{
        &ProcessHooks::userMessage,
        [this](const QString& text, MessageIcon) { messages.push_back(text); }};
};

TEST_F(InfoCommandsTest, ConfirmedDialogReplacesAndStoresTheInformation) {
    // The stale key shows that confirming replaces the whole map rather than merging into it.
    map.Set(QStringLiteral("stale"), QStringLiteral("x"));
    WhenTheDialogRuns(QStringLiteral("确定"));
    // OnCommand stays in the modal dialog until the queued lambda presses 确定. It then returns true
    // for a handled command.
    EXPECT_TRUE(commands.OnCommand(kCommandPersonalInfo));
    EXPECT_EQ(map.Value(QStringLiteral("姓名")), QStringLiteral("张伟"));
    EXPECT_EQ(map.Value(QStringLiteral("en_Name")), QStringLiteral("Zhang Wei"));
    EXPECT_EQ(map.Value(QStringLiteral("生日")), QStringLiteral("5月1日"));
    EXPECT_FALSE(map.Contains(QStringLiteral("stale")));
    EXPECT_EQ(labels.Label(InfoLanguage::Chinese, 15), QStringLiteral("生日"));
    // After confirming, the registry holds the map in StoredInfoText form. The cancel test expects
    // the registry still empty.
    EXPECT_EQ(settings.GetInfo(), StoredInfoText(map));
}

TEST_F(InfoCommandsTest, CancelledDialogChangesNothing) {
    map.Set(QStringLiteral("姓名"), QStringLiteral("李娜"));
    // Pressing 取消 must leave the map, the custom labels and the registry all as they were.
    WhenTheDialogRuns(QStringLiteral("取消"));
    commands.OnCommand(kCommandPersonalInfo);
    EXPECT_EQ(map.Entries().size(), 1U);
    EXPECT_EQ(map.Value(QStringLiteral("姓名")), QStringLiteral("李娜"));
    EXPECT_TRUE(labels.Label(InfoLanguage::Chinese, 15).isEmpty());
    EXPECT_TRUE(settings.GetInfo().isEmpty());
}

TEST_F(InfoCommandsTest, DialogShowsTheCurrentValuesAndCustomLabels) {
    // English label 16 pairs with custom label box 1 and value box 15 on the English page, one
    // past the Chinese pair of the first test. The en_ prefix keys English values.
    labels.SetCustomLabel(InfoLanguage::English, 16, QStringLiteral("Hobby"));
    map.Set(QStringLiteral("en_Hobby"), QStringLiteral("chess"));
    map.Set(QStringLiteral("电话"), QStringLiteral("电话:123"));
    // Builds the dialog directly from FormFromInfo, without the command, to check what it shows
    // before any typing.
    CDlgInfo dialog(FormFromInfo(map, labels), labels);
    QWidget* english = dialog.DetailPage(InfoLanguage::English);
    EXPECT_EQ(Box(english, kFirstCustomLabelBoxId + 1)->text(), QStringLiteral("Hobby"));
    EXPECT_EQ(Box(english, kFirstValueBoxId + 15)->text(), QStringLiteral("chess"));
    EXPECT_EQ(Box(dialog.DetailPage(InfoLanguage::Chinese), kFirstValueBoxId + 4)->text(),
              QStringLiteral("电话:123"));
    // The custom label boxes are no tab stops; the value boxes are.
    EXPECT_EQ(Box(english, kFirstCustomLabelBoxId)->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(Box(english, kFirstValueBoxId)->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

TEST_F(InfoCommandsTest, CommandsNeedAnActiveDesign) {
    // Each of the four information commands is handled whatever the design: UpdateCommand returns
    // true. It is enabled only while the active-design lambda returns non-null.
    for (const CommandId id : {kCommandPersonalInfo, kCommandGenerateInfoFile,
                               kCommandApplyCurrentInfo, kCommandApplyInfoFile}) {
        CommandState state;
        active = &design;
        EXPECT_TRUE(commands.UpdateCommand(id, state));
        EXPECT_TRUE(state.enabled);
        active = nullptr;
        EXPECT_TRUE(commands.UpdateCommand(id, state));
        EXPECT_FALSE(state.enabled);
    }
    CommandState state;
    // A command outside the information set is reported as not handled.
    EXPECT_FALSE(commands.UpdateCommand(kCommandInsertCard, state));
}

TEST_F(InfoCommandsTest, ApplyCurrentInfoFillsTheActiveCard) {
    COrvikDoc& card = *design.ActiveCard();
    // Only keys the map holds are written. en_Name takes the map's value, while Name, absent from
    // the map, keeps old.
    AddText(card, QStringLiteral("en_Name"), QStringLiteral("old"));
    AddText(card, QStringLiteral("Name"), QStringLiteral("old"));
    map.Set(QStringLiteral("en_Name"), QStringLiteral("Zhang Wei"));
    EXPECT_TRUE(commands.OnCommand(kCommandApplyCurrentInfo));
    EXPECT_EQ(FieldText(card, QStringLiteral("en_Name")), QStringLiteral("Zhang Wei"));
    EXPECT_EQ(FieldText(card, QStringLiteral("Name")), QStringLiteral("old"));
}

TEST_F(InfoCommandsTest, GeneratedFileFollowsTheCodePageSetting) {
    map.Set(QStringLiteral("姓名"), QStringLiteral("张伟"));
    savePath = folder.filePath(QStringLiteral("gbk.csv"));
    commands.OnCommand(kCommandGenerateInfoFile);
    // Under the default setting the name is checked as a fixed non-UTF-8 byte sequence in the raw
    // file. After SetInfoFilesInUtf8(true), the same name must appear as its UTF-8 bytes.
    EXPECT_TRUE(ReadTestFile(savePath).contains(QByteArray("\xD5\xC5\xCE\xB0")));
    settings.SetInfoFilesInUtf8(true);
    savePath = folder.filePath(QStringLiteral("utf8.csv"));
    commands.OnCommand(kCommandGenerateInfoFile);
    EXPECT_TRUE(ReadTestFile(savePath).contains(QStringLiteral("张伟").toUtf8()));
    // A path inside a folder that does not exist cannot be written, and the command tells the user
    // exactly once.
    savePath = folder.filePath(QStringLiteral("no/such/folder.csv"));
    commands.OnCommand(kCommandGenerateInfoFile);
    EXPECT_EQ(messages.size(), 1U) << "a file that cannot be written is told";
}

TEST_F(InfoCommandsTest, ApplyInfoFileTellsWhichRecordsCouldNotBeBuilt) {
    // gold.dst holds one field, 姓名, with empty text. Lists name templates in their 模板 column
    // without the .dst ending, and the failure message adds it (lost.dst).
    WriteTemplate(folder.filePath(QStringLiteral("gold.dst")),
                  {{QStringLiteral("姓名"), QString()}});
    openPath = WriteTestFile(folder.filePath(QStringLiteral("list.csv")),
                             "姓名,模板\n,\n甲,gold\n乙,lost\n");
    EXPECT_TRUE(commands.OnCommand(kCommandApplyInfoFile));
    // The new design's empty card makes way for the two built.
    EXPECT_EQ(design.CardCount(), 2);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("第 4 行")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("lost.dst")));

    messages.clear();
    // A list holding only its header is refused with the generic error message, and the design
    // keeps its two cards.
    openPath = WriteTestFile(folder.filePath(QStringLiteral("bad.csv")), "姓名\n");
    commands.OnCommand(kCommandApplyInfoFile);
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("信息文件有错误!")});
    EXPECT_EQ(design.CardCount(), 2);

    messages.clear();
    openPath.clear();
    commands.OnCommand(kCommandApplyInfoFile);
    EXPECT_TRUE(messages.empty()) << "a cancelled dialog does nothing";
}

TEST_F(InfoCommandsTest, TheMergeDialogComesFirstAndItsCancelMakesNothing) {
    WriteTemplate(folder.filePath(QStringLiteral("gold.dst")),
                  {{QStringLiteral("姓名"), QString()}});
    openPath = WriteTestFile(folder.filePath(QStringLiteral("list.csv")),
                             "姓名,模板\n,\n甲,gold\n乙,gold\n");
    // Answering no still shows the preview with 2 records first. No card is made, the design stays
    // unmodified and nothing is told.
    mergeAnswer = false;
    commands.OnCommand(kCommandApplyInfoFile);
    EXPECT_EQ(previewedRecords, std::vector<int>{2});
    EXPECT_EQ(design.CardCount(), 1);
    EXPECT_FALSE(design.IsModified());
    EXPECT_TRUE(messages.empty());

    mergeAnswer = true;
    commands.OnCommand(kCommandApplyInfoFile);
    EXPECT_EQ(previewedRecords, (std::vector<int>{2, 2}));
    EXPECT_EQ(design.CardCount(), 2);
}

TEST_F(InfoCommandsTest, TheCardsAreMadeOfTheSheetChosenInTheMergeDialog) {
    const QString templatePath = folder.filePath(QStringLiteral("card.dst"));
    WriteTemplate(templatePath, {{QStringLiteral("姓名"), QString()}});
    // With TemplatePath set on the design, the list needs no template column. The lambda switches
    // the preview to sheet 备用 before answering yes, so the one card comes from that sheet's single
    // record.
    design.TemplatePath = templatePath;
    openPath = QStringLiteral(CORVESSA_LIST_DATA_DIR "/staff.xlsx");
    commands.SetMergeDialog([](QWidget*, MergePreview& preview) {
        preview.ReadSheet(QStringLiteral("备用"));
        return true;
    });
    commands.OnCommand(kCommandApplyInfoFile);
    ASSERT_EQ(design.CardCount(), 1);
    EXPECT_EQ(design.CardName(0), QStringLiteral("赵六"));
}

TEST_F(InfoCommandsTest, ApplyInfoFileTellsWhyItMadeNoCardOrWhyItStopped) {
    const struct {
        const char* what;
        QByteArray list;
        QString message;
    } cases[] = {
        {"no template column and an empty card", "姓名\n\n甲\n", BatchWithoutTemplateMessage()},
        {"a line too long", "姓名\n\n" + QByteArray(CStdioFileEx::kMaxLineBytes, 'x') + "\n",
         InfoFileLineTooLongMessage(3, CStdioFileEx::kMaxLineBytes)},
    };
    // Each case rewrites the same list file. It expects exactly its one message and the design
    // left at its single unmodified card.
    for (const auto& [what, list, message] : cases) {
        SCOPED_TRACE(what);
        messages.clear();
        openPath = WriteTestFile(folder.filePath(QStringLiteral("list.csv")), list);
        commands.OnCommand(kCommandApplyInfoFile);
        EXPECT_EQ(messages, std::vector<QString>{message});
        EXPECT_EQ(design.CardCount(), 1);
        EXPECT_FALSE(design.IsModified());
    }
}

TEST(BatchProgressTest, AppearsForLongBatchesAndItsCancelButtonStopsThem) {
    // The second argument acts as a delay in milliseconds before the dialog may appear: 60 000
    // keeps a ten-step batch hidden, while 0 shows it at the first step. Step returns true while
    // the batch is not cancelled.
    CBatchProgress quick(nullptr, 60 * 1000);
    EXPECT_TRUE(quick.Step(0, 10));
    EXPECT_FALSE(quick.Dialog().isVisible()) << "a short batch shows no dialog";

    CBatchProgress progress(nullptr, 0);
    EXPECT_TRUE(progress.Step(0, 10));
    ASSERT_TRUE(progress.Dialog().isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress.Dialog()));
    // While shown, a step takes the program's events: the window repaints
    // and "取消" answers during the batch.
    bool eventTaken = false;
    // The timer can fire only while events are processed. Sleeping a full refresh interval makes
    // the next Step due for a refresh, and that Step's event processing is what sets eventTaken.
    QTimer::singleShot(0, [&eventTaken] { eventTaken = true; });
    QThread::msleep(CBatchProgress::kRefreshMilliseconds);
    EXPECT_TRUE(progress.Step(1, 10));
    EXPECT_TRUE(eventTaken);
    EXPECT_EQ(progress.Dialog().value(), 1);
    // The last step is shown however soon it follows.
    EXPECT_TRUE(progress.Step(10, 10));
    EXPECT_EQ(progress.Dialog().value(), 10);
    // The click lands directly on the dialog's button, and the Steps right after it already return
    // false.
    ClickButton(&progress.Dialog(), QStringLiteral("取消"));
    // Steps between two refreshes still stop once cancelled.
    EXPECT_FALSE(progress.Step(2, 10));
    EXPECT_FALSE(progress.Step(3, 10));
}

} // namespace
