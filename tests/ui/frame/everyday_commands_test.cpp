// The everyday commands of the main window: their menu items and keys, the
// recent files, closing a design, the list of open windows, select all,
// grouping and zooming by key, and a zoom typed into the zoom box.
#include "base/services/process_hooks.h"
#include "base/services/recent_files.h"
#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_square.h"
#include "support/empty_settings_store.h"
#include "support/recorded_messages.h"
#include "ui/frame/main_frame.h"
#include "ui/panels/dlg_set_pos.h"
#include "ui/view/orvik_view.h"
#include "ui/view/view_geometry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Finds a top-level menu by its exact title, mnemonic marker included, or returns nullptr when
// none matches.
QMenu* MenuTitled(const CMainFrame& frame, const QString& title) {
    for (QAction* action : frame.menuBar()->actions()) {
        if (action->text() == title) {
            return action->menu();
        }
    }
    return nullptr;
}

// The item of a menu, or of one of its submenus, that carries key.
QAction* ItemWithKey(const QMenu& menu, const QKeySequence& key) {
    // Searches depth first, going into each submenu before later siblings, and returns the first
    // item holding the key.
    for (QAction* action : menu.actions()) {
        if (action->menu() != nullptr) {
            if (QAction* inner = ItemWithKey(*action->menu(), key)) {
                return inner;
            }
        } else if (action->shortcuts().contains(key)) {
            return action;
        }
    }
    return nullptr;
}

QStringList ItemTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        // Separators are skipped, so the list holds only real items.
        if (!action->isSeparator()) {
            texts << action->text();
        }
    }
    return texts;
}

// The items a menu lists as it opens.
QStringList TextsAsShown(QMenu& menu) {
    // Emitting aboutToShow runs whatever rebuilds the menu when it opens, such as the window list
    // or the recent files, without showing the menu.
    Q_EMIT menu.aboutToShow();
    return ItemTexts(menu);
}

class EverydayCommands : public ::testing::Test {
protected:
    EverydayCommands() {
        frame.resize(1000, 700);
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }

    // Triggers the item of the menu titled menuTitle that carries key.
    void Press(const QString& menuTitle, const char* key) {
        QMenu* menu = MenuTitled(frame, menuTitle);
        ASSERT_NE(menu, nullptr);
        QAction* item = ItemWithKey(*menu, QKeySequence(QString::fromLatin1(key)));
        ASSERT_NE(item, nullptr) << key;
        // States are refreshed first because an item's enabled flag is set only by
        // UpdateCommandStates. The assert then makes a disabled item fail outright instead of
        // silently doing nothing.
        frame.UpdateCommandStates();
        ASSERT_TRUE(item->isEnabled()) << key;
        item->trigger();
        // Lets posted events run so the trigger's effects are in place for the checks.
        QApplication::processEvents();
    }

    // Both helpers dereference the active design window, so a design must be open first.
    COrvikDoc& Card() { return *frame.ActiveDesignWindow()->Design().ActiveCard(); }
    COrvikView& View() { return *frame.ActiveView(); }

    // Builds a rectangle from a DesignRect's corners and adds it to the active card without
    // selecting it.
    CDrawingObject* AddBox(DesignRect box) {
        auto square = std::make_unique<CDrawSquare>(&Card(), kKindRectangle);
        square->SetCornerA(DesignPoint{box.x1, box.y1});
        square->SetCornerB(DesignPoint{box.x2, box.y2});
        square->SetAwaitingFirstPoint(false);
        return Card().Add(std::move(square));
    }

    const EmptySettingsStore store;
    COrvikRegistry registry;
    CMainFrame frame{registry};
};

struct KeyedItem {
    const char* menu;
    const char* key;
    CommandId command;
    const char* text;
};

TEST_F(EverydayCommands, EachEverydayCommandHasItsMenuItemAndItsOwnKey) {
    // Ctrl++ and Ctrl+= both name ZoomIn, so one item carries two keys.
    const KeyedItem items[] = {
        {"文件(&F)", "Ctrl+W", kCommandFileClose, "关闭(&C)"},
        {"编辑(&E)", "Ctrl+A", kCommandSelectAll, "全选(&L)"},
        {"排列(&A)", "Ctrl+G", kCommandGroup, "编组"},
        {"排列(&A)", "Ctrl+Shift+G", kCommandUngroup, "取消编组"},
        {"查看(&V)", "Ctrl++", kCommandZoomIn, "放大"},
        {"查看(&V)", "Ctrl+=", kCommandZoomIn, "放大"},
        {"查看(&V)", "Ctrl+-", kCommandZoomOut, "缩小"},
        {"查看(&V)", "Ctrl+0", kCommandZoomFit, "适合窗口"},
        {"查看(&V)", "Ctrl+1", kCommandZoomActualSize, "实际大小(100%)"},
    };
    for (const KeyedItem& item : items) {
        SCOPED_TRACE(item.key);
        QMenu* menu = MenuTitled(frame, QString::fromUtf8(item.menu));
        ASSERT_NE(menu, nullptr);
        const QKeySequence key(QString::fromLatin1(item.key));
        QAction* action = ItemWithKey(*menu, key);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(CommandId{action->data().toInt()}, item.command);
        EXPECT_EQ(action->text(), QString::fromUtf8(item.text));
        // Counts the frame's own actions holding the key. More than one would make Qt treat the
        // shortcut as ambiguous and fire none of them.
        int holders = 0;
        // The cast selects QWidget::actions, the list of actions added to the frame widget itself.
        for (const QAction* other : static_cast<const QWidget&>(frame).actions()) {
            holders += other->shortcuts().contains(key) ? 1 : 0;
        }
        EXPECT_EQ(holders, 1);
    }
}

TEST_F(EverydayCommands, CloseClosesTheActiveDesignWindow) {
    frame.OnFileNew();
    frame.OnFileNew();
    ASSERT_EQ(frame.DesignWindows().size(), 2);
    CChildFrame* second = frame.ActiveDesignWindow();
    Press(QStringLiteral("文件(&F)"), "Ctrl+W");
    // Flushes pending deferred deletions so the closed window is gone before counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frame.DesignWindows().size(), 1);
    // The survivor is not the newer, active window, so Ctrl+W closed that one.
    EXPECT_NE(frame.DesignWindows().front(), second);

    // The key itself, pressed in the design view: no other holder of it
    // (the window's own menu) makes it ambiguous.
    frame.OnFileNew();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    View().setFocus();
    // Sent to the focused view; the count dropping from 2 to 1 shows the key fired rather than
    // being ambiguous.
    QTest::keyClick(&View(), Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame.DesignWindows().size(), 1);
}

TEST_F(EverydayCommands, TheWindowMenuListsTheOpenDesignsAndActivatesTheChosenOne) {
    frame.OnFileNew();
    frame.OnFileNew();
    QMenu* windows = frame.WindowMenu();
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(windows, MenuTitled(frame, QStringLiteral("窗口(&W)")));
    // Three fixed arrangement items come first, then one numbered entry per design window in
    // opening order.
    EXPECT_EQ(TextsAsShown(*windows),
              (QStringList{QStringLiteral("层叠(&C)"), QStringLiteral("平铺(&T)"),
                           QStringLiteral("排列图标(&A)"), QStringLiteral("&1 Corvax1"),
                           QStringLiteral("&2 Corvax2")}));
    // With two designs, the second-to-last action is the Corvax1 entry and the last, checked, is
    // the active Corvax2.
    QAction* first = windows->actions().at(windows->actions().size() - 2);
    EXPECT_FALSE(first->isChecked());
    EXPECT_TRUE(windows->actions().back()->isChecked());
    first->trigger();
    EXPECT_EQ(frame.ActiveDesignWindow()->Title(), QStringLiteral("Corvax1"));

    frame.OnFileNew();
    // mid(3) skips the three fixed items; because the list is rebuilt when shown, the third design
    // now appears.
    EXPECT_EQ(TextsAsShown(*windows).mid(3),
              (QStringList{QStringLiteral("&1 Corvax1"), QStringLiteral("&2 Corvax2"),
                           QStringLiteral("&3 Corvax3")}));
}

TEST_F(EverydayCommands, SelectAllFromTheEditMenuSelectsEveryObject) {
    frame.OnFileNew();
    AddBox(DesignRect(100, 100, 140, 130));
    AddBox(DesignRect(160, 110, 200, 150));
    AddBox(DesignRect(300, 50, 350, 90));
    ASSERT_EQ(Card().SelectionCount(), 0);
    Press(QStringLiteral("编辑(&E)"), "Ctrl+A");
    EXPECT_EQ(Card().SelectionCount(), 3);
}

TEST_F(EverydayCommands, ControlGGroupsAndControlShiftGUngroups) {
    frame.OnFileNew();
    // Selecting adds to the selection, so both boxes are selected before grouping.
    Card().Select(AddBox(DesignRect(100, 100, 140, 130)));
    Card().Select(AddBox(DesignRect(160, 110, 200, 150)));
    Press(QStringLiteral("排列(&A)"), "Ctrl+G");
    // Grouping replaces the two boxes with one group object; ungrouping it brings the count back
    // to 2.
    ASSERT_EQ(Card().Objects().size(), 1U);
    EXPECT_EQ(Card().Objects().front()->KindCode(), kKindGroup);
    Card().Select(Card().Objects().front().get());
    Press(QStringLiteral("排列(&A)"), "Ctrl+Shift+G");
    EXPECT_EQ(Card().Objects().size(), 2U);
}

TEST_F(EverydayCommands, ZoomKeysFitThePageShowItAtActualSizeAndStepTheZoom) {
    // Maximized so the viewport is wide enough, over 500 pixels, for the fit check.
    frame.OnFileNew()->showMaximized();
    QApplication::processEvents();
    COrvikView& view = View();
    const CardDetails& page = Card().details;
    ASSERT_GT(view.viewport()->width(), 500);
    Press(QStringLiteral("查看(&V)"), "Ctrl+0");
    // Compared with the shared FitZoom helper here, then checked on its own terms below.
    const double fit = FitZoom(page, view.viewport()->size());
    EXPECT_DOUBLE_EQ(view.Zoom(), fit);
    // The whole page is in the window.
    const QRect window(QPoint(0, 0), view.viewport()->size());
    EXPECT_TRUE(window.contains(Card().transform.ToDevice(DesignPoint{0, 0})));
    EXPECT_TRUE(window.contains(Card().transform.ToDevice(
        DesignPoint{static_cast<double>(page.pageWidth), static_cast<double>(page.pageHeight)})));
    // And it fills the window in one direction, within the margins.
    EXPECT_NEAR(std::min(window.width() / (page.pageWidth + 2.0 * PageMargin(page)),
                         window.height() / (page.pageHeight + 2.0 * PageMargin(page))),
                view.Zoom(), 1e-9);
    EXPECT_EQ(frame.PositionBar()->ZoomBox()->currentText(), view.ZoomText());

    Press(QStringLiteral("查看(&V)"), "Ctrl+1");
    EXPECT_DOUBLE_EQ(view.Zoom(), 1.0);
    EXPECT_EQ(frame.PositionBar()->ZoomBox()->currentText(), QStringLiteral("100%"));
    Press(QStringLiteral("查看(&V)"), "Ctrl++");
    // From 1.0 one Ctrl++ reaches 2.0, and two Ctrl+- from there reach 0.5, as two halvings would.
    EXPECT_DOUBLE_EQ(view.Zoom(), 2.0);
    Press(QStringLiteral("查看(&V)"), "Ctrl+-");
    Press(QStringLiteral("查看(&V)"), "Ctrl+-");
    EXPECT_DOUBLE_EQ(view.Zoom(), 0.5);
}

TEST_F(EverydayCommands, AZoomTypedOutsideTheRangeIsRefusedWithTheRange) {
    frame.OnFileNew();
    View().SetZoom(1.0);
    QLineEdit* typed = frame.PositionBar()->ZoomBox()->lineEdit();
    struct Typed {
        const char* text;
        double zoom; // 0: refused
    };
    // 5% falls below the lower bound of 25, 20000000 is above 1000000, and abc is not a number.
    // 300 without a percent sign is read as 300% and gives 3.0, while 1000000% sits on the upper
    // bound and is accepted.
    const Typed cases[] = {{"5%", 0.0},  {"20000000", 0.0}, {"abc", 0.0},
                           {"300", 3.0}, {"25%", 0.25},     {"1000000%", 10000.0}};
    // Tracks the last accepted zoom, because a refused entry must leave the view's zoom unchanged.
    double zoom = View().Zoom();
    for (const Typed& entry : cases) {
        SCOPED_TRACE(entry.text);
        RecordedMessages recorded;
        // selectAll makes the typed text replace the box's current text instead of adding to it.
        typed->selectAll();
        QTest::keyClicks(typed, QString::fromLatin1(entry.text));
        QTest::keyClick(typed, Qt::Key_Return);
        if (entry.zoom == 0.0) {
            EXPECT_EQ(recorded.messages, QStringList{ZoomOutOfRangeMessage(25, 1000000)});
            EXPECT_EQ(View().Zoom(), zoom);
            // After a refusal the box text goes back to the view's current zoom.
            EXPECT_EQ(frame.PositionBar()->ZoomBox()->currentText(), View().ZoomText());
        } else {
            EXPECT_TRUE(recorded.messages.isEmpty());
            EXPECT_DOUBLE_EQ(View().Zoom(), entry.zoom);
            zoom = entry.zoom;
        }
    }
}

TEST_F(EverydayCommands, OpenedAndSavedFilesAreListedAndAMissingOneIsTakenOff) {
    // QTemporaryDir removes the folder and the saved designs when the test ends.
    QTemporaryDir folder;
    QMenu* recent = frame.RecentFilesMenu();
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(
        MenuTitled(frame, QStringLiteral("文件(&F)"))->actions().contains(recent->menuAction()));
    // An empty list shows a single placeholder item.
    EXPECT_EQ(TextsAsShown(*recent), QStringList{QStringLiteral("（无）")});

    QStringList saved;
    // The name b,c checks that a comma inside a path comes back as one entry, which the registry
    // read below confirms.
    for (const char* name : {"a", "b,c", "d"}) {
        frame.OnFileNew();
        ASSERT_TRUE(frame.SaveActiveDesign(folder.filePath(QString::fromLatin1(name))));
        // SaveActiveDesign gets the bare name, and the file it writes carries the .dsn suffix.
        saved << folder.filePath(QString::fromLatin1(name) + QStringLiteral(".dsn"));
    }
    // The saves list d, b,c, a newest first; opening a moves it to the top, giving a, d, b,c.
    frame.OpenFile(saved[0]);
    EXPECT_EQ(TextsAsShown(*recent),
              (QStringList{QStringLiteral("&1 ") + saved[0], QStringLiteral("&2 ") + saved[2],
                           QStringLiteral("&3 ") + saved[1]}));
    // After Sync, a newly built COrvikRegistry must read back the same list in the same order.
    COrvikRegistry::Sync();
    EXPECT_EQ(RecentFiles(COrvikRegistry()), (QStringList{saved[0], saved[2], saved[1]}));

    // Choosing the second entry opens it.
    const int windows = static_cast<int>(frame.DesignWindows().size());
    // Index 1 is d. Opening it adds a window and moves d to the top, giving d, a, b,c.
    recent->actions().at(1)->trigger();
    EXPECT_EQ(frame.DesignWindows().size(), windows + 1);
    EXPECT_EQ(frame.ActiveDesignWindow()->Design().FilePath(), saved[2]);

    ASSERT_TRUE(QFile::remove(saved[1]));
    // Rebuilt after d moved up, so index 2 is now the deleted b,c.
    Q_EMIT recent->aboutToShow();
    RecordedMessages recorded;
    recent->actions().at(2)->trigger();
    // A missing file gives one message naming it, opens no window, and is taken off the list,
    // leaving d then a.
    EXPECT_EQ(recorded.messages, QStringList{RecentFileMissingMessage(saved[1])});
    EXPECT_EQ(frame.DesignWindows().size(), windows + 1);
    EXPECT_EQ(TextsAsShown(*recent),
              (QStringList{QStringLiteral("&1 ") + saved[2], QStringLiteral("&2 ") + saved[0]}));
}

} // namespace
