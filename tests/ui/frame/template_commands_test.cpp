/*
 * Tests the template commands of the main frame: the template bar docked at the bottom, Delete
 * acting on objects only from the design view, template edit mode naming the current card's
 * unnamed objects, templates opened by file extension, and the order message and order page shown
 * after saving. The fixture records every opened URL and every message through process hooks. It
 * switches the global template edit mode off before and after each test, because that mode
 * outlives any one frame. OpenCard writes and opens a one-card design with an unnamed rectangle
 * and a named one.
 */
#include "base/services/process_hooks.h"
#include "base/services/registry.h"
#include "base/services/template_edit_mode.h"
#include "base/services/url_opener.h"
#include "base/services/user_messages.h"
#include "model/document/command_ids.h"
#include "model/document/multi_card_document.h"
#include "support/test_files.h"
#include "ui/frame/child_frame.h"
#include "ui/frame/main_frame.h"
#include "ui/panels/dlg_set_pos.h"
#include "ui/template_bar/dlg_temp_list.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Object names in the order the card holds them.
QStringList ObjectNames(const COrvikDoc& card) {
    QStringList names;
    for (const auto& object : card.Objects()) {
        names << object->Name();
    }
    return names;
}

// A main frame with the links it opens and the messages it shows recorded,
// template edit mode off at the start and the end.
class TemplateCommandsTest : public ::testing::Test {
protected:
    // Edit mode is process-wide, so a test that turns it on would otherwise leak it into the next
    // test.
    void SetUp() override { SetTemplateEditMode(false); }
    void TearDown() override { SetTemplateEditMode(false); }

    // Opens a design of one card with an unnamed and a named rectangle.
    COrvikDoc& OpenCard(const QString& fileName) {
        // Both rectangles have the same corners; only their names differ.
        const QString path = WriteTestFile(
            folder.filePath(fileName),
            "<CorvessaSheets><Corvessa><NAME>a</NAME>"
            "<RECTANGLE name='' a='1,2' b='30,40' style='0' fill='0'/>"
            "<RECTANGLE name='姓名' a='1,2' b='30,40' style='0' fill='0'/>"
            "</Corvessa></CorvessaSheets>");
        frame.OpenFile(path);
        // The active card of the design just opened, which is the frame's active window.
        return *frame.ActiveDesignWindow()->Design().ActiveCard();
    }

    QAction* EditMode() const { return frame.CommandAction(kCommandTemplateEditMode); }

    QTemporaryDir folder;
    COrvikRegistry registry;
    CMainFrame frame{registry};
    QList<QUrl> opened;
    // Records each URL and reports success, so nothing is actually opened.
    const ScopedHook<UrlOpener> opener{&ProcessHooks::urlOpener, [this](const QUrl& url) {
                                           opened << url;
                                           return true;
                                       }};
    QStringList messages;
    const ScopedHook<UserMessageHandler> recording{
        &ProcessHooks::userMessage, [this](const QString& text, MessageIcon) { messages << text; }};
};

} // namespace

TEST_F(TemplateCommandsTest, TheTemplateBarIsDockedAtTheBottomAndTakesTheRefresh) {
    EXPECT_EQ(frame.dockWidgetArea(frame.TemplateBar()), Qt::BottomDockWidgetArea);
    EXPECT_FALSE(frame.TemplateBar()->isHidden());
    EXPECT_EQ(frame.TemplateBar()->widget(), frame.TemplateList());
    EXPECT_TRUE(frame.CommandAction(kCommandRefreshTemplates)->isEnabled());
    // RouteCommand returns true when the frame handled the command.
    EXPECT_TRUE(frame.RouteCommand(kCommandRefreshTemplates));
}

// The delete key deletes the card's selected objects only when the focus is
// in the design view; in the template list or a text box the card keeps
// them.
TEST_F(TemplateCommandsTest, TheDeleteKeyDeletesObjectsOnlyFromTheDesignView) {
    COrvikDoc& card = OpenCard(QStringLiteral("card.dsn"));
    frame.show();
    // The window must be active for key clicks to reach the widget with focus.
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QLineEdit* xBox = frame.PositionBar()->XBox();
    // The design view case comes last because it is the only one that deletes the objects.
    const struct {
        const char* focus;
        QWidget* widget;
        std::size_t objectsLeft;
    } cases[] = {
        {"template list", frame.TemplateList(), 2},
        {"position box", xBox, 2},
        {"design view", frame.ActiveDesignWindow()->View(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        // All objects are selected again in each case, so Delete always has something to act on.
        for (const auto& object : card.Objects()) {
            card.Select(object.get());
        }
        // Resetting the text in each case lets the check show whether Delete went to the box.
        xBox->setText(QStringLiteral("12"));
        c.widget->setFocus();
        ASSERT_TRUE(c.widget->hasFocus());
        if (c.widget == xBox) {
            // With the cursor at the start, Delete in the box removes the 1 and leaves 2.
            xBox->setCursorPosition(0);
        }
        QTest::keyClick(c.widget, Qt::Key_Delete);
        EXPECT_EQ(card.Objects().size(), c.objectsLeft);
        // Only the position box case edits the text; in the other cases the text stays 12.
        EXPECT_EQ(xBox->text(), c.widget == xBox ? QStringLiteral("2") : QStringLiteral("12"));
    }
}

TEST_F(TemplateCommandsTest, EditModeMarksTheCurrentCardAndShowsItsCheckMark) {
    frame.UpdateCommandStates();
    // With no design open, edit mode cannot be switched on.
    EXPECT_FALSE(EditMode()->isEnabled());

    COrvikDoc& card = OpenCard(QStringLiteral("card.dsn"));
    frame.UpdateCommandStates();
    EXPECT_TRUE(EditMode()->isEnabled());
    EXPECT_FALSE(EditMode()->isChecked());

    EditMode()->trigger();
    EXPECT_TRUE(TemplateEditMode());
    EXPECT_TRUE(EditMode()->isChecked());
    // In edit mode the unnamed rectangle is named _tmpl, and the named one keeps its name.
    EXPECT_EQ(ObjectNames(card), (QStringList{"_tmpl", "姓名"}));

    EditMode()->trigger();
    EXPECT_FALSE(TemplateEditMode());
    EXPECT_FALSE(EditMode()->isChecked());
    // Leaving edit mode gives the unnamed rectangle an empty name again.
    EXPECT_EQ(ObjectNames(card), (QStringList{"", "姓名"}));
}

TEST_F(TemplateCommandsTest, OpeningATemplateSwitchesEditModeOn) {
    OpenCard(QStringLiteral("card.dsn"));
    EXPECT_FALSE(TemplateEditMode());
    // The upper-case .DST extension still counts as a template and switches edit mode on.
    OpenCard(QStringLiteral("gold.DST"));
    EXPECT_TRUE(TemplateEditMode());
}

TEST_F(TemplateCommandsTest, SavingShowsTheOrderMessageAndOpensTheOrderPage) {
    frame.OnFileNew();
    // Saving under a name with no extension writes a .dsn file, shows the order message and opens
    // the order page.
    ASSERT_TRUE(frame.SaveActiveDesign(folder.filePath(QStringLiteral("card"))));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("card.dsn"))));
    EXPECT_EQ(messages, QStringList{"文件保存成功，点击确定上传文件并提交订单"});
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral(
                          "https://www.corvessa.example/chanpin2.php?id=10"))});

    // Saving as .dst switches edit mode on and opens the order page a second time.
    ASSERT_TRUE(frame.SaveActiveDesign(folder.filePath(QStringLiteral("gold.dst"))));
    EXPECT_TRUE(TemplateEditMode());
    EXPECT_EQ(opened.size(), 2);
}
