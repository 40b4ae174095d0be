#include "model/document/command_ids.h"
#include "model/document/multi_card_document.h"
#include "ui/frame/child_frame.h"
#include "ui/frame/fake_view.h"
#include "ui/frame/folder_button.h"
#include "ui/frame/folder_frame.h"
#include "ui/frame/folder_tab_ctrl.h"
#include "ui/frame/sizer_bar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CChildFrame> DesignWindowWithCards(int count, FakeViewFactory& views) {
    auto design = std::make_unique<COrvikMultiDoc>();
    design->NewDocument();
    for (int i = 1; i < count; ++i) {
        design->AppendNewCard();
    }
    auto window = std::make_unique<CChildFrame>(std::move(design), QStringLiteral("Corvax1"),
                                                views.Factory());
    window->resize(700, 400);
    window->show();
    return window;
}

QPoint CentreOfTab(const CFolderTabCtrl& tabs, int index) {
    return tabs.TabOutline(index).boundingRect().center();
}

} // namespace

TEST(CardTabs, OneTabPerCardNamedAfterItsPosition) {
    FakeViewFactory views;
    std::unique_ptr<CChildFrame> window = DesignWindowWithCards(3, views);
    const CFolderTabCtrl& tabs = *window->Folder()->Tabs();
    ASSERT_EQ(tabs.TabCount(), 3);
    EXPECT_EQ(tabs.TabText(0), QStringLiteral("名片 1"));
    EXPECT_EQ(tabs.TabText(2), QStringLiteral("名片 3"));
    // The name sticks to the card once given.
    EXPECT_EQ(window->Design().Card(2)->GetCardName(), QStringLiteral("名片 3"));
    EXPECT_EQ(tabs.SelectedTab(), 0);
}

TEST(CardTabs, TwelveCardsScrollWithTheButtons) {
    FakeViewFactory views;
    std::unique_ptr<CChildFrame> window = DesignWindowWithCards(12, views);
    CFolderTabCtrl& tabs = *window->Folder()->Tabs();
    ASSERT_EQ(tabs.TabCount(), 12);
    EXPECT_LT(tabs.width(), tabs.DesiredWidth());
    EXPECT_TRUE(tabs.RightButton()->isEnabled());
    EXPECT_FALSE(tabs.LeftButton()->isEnabled());

    // The right button gives out once the last tab is in sight.
    int clicks = 0;
    while (tabs.RightButton()->isEnabled() && clicks < 12) {
        QTest::mouseClick(tabs.RightButton(), Qt::LeftButton);
        ++clicks;
    }
    EXPECT_EQ(tabs.FirstShownTab(), clicks);
    EXPECT_GE(clicks, 9);
    EXPECT_FALSE(tabs.RightButton()->isEnabled());
    EXPECT_LE(tabs.TabOutline(11).boundingRect().right(), tabs.width());
    EXPECT_TRUE(tabs.LeftButton()->isEnabled());

    QTest::mouseClick(tabs.LeftButton(), Qt::LeftButton);
    EXPECT_EQ(tabs.FirstShownTab(), clicks - 1);
    EXPECT_TRUE(tabs.RightButton()->isEnabled());
}

TEST(CardTabs, ClickingATabShowsItsCardAndKeepsTheScrolling) {
    FakeViewFactory views;
    std::unique_ptr<CChildFrame> window = DesignWindowWithCards(12, views);
    CFolderTabCtrl& tabs = *window->Folder()->Tabs();
    tabs.ScrollRight();
    tabs.ScrollRight();
    // The first tab shown is now the third; it sits right after the buttons.
    EXPECT_EQ(tabs.TabAt(CentreOfTab(tabs, 2)), 2);
    EXPECT_EQ(tabs.TabAt(QPoint(2, tabs.height() / 2)), -1);
    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, CentreOfTab(tabs, 2));
    EXPECT_EQ(window->Design().ActiveIndex(), 2);
    EXPECT_EQ(tabs.SelectedTab(), 2);
    EXPECT_EQ(tabs.FirstShownTab(), 2);
}

TEST(CardTabs, RightClickSelectsTheCardFirstThenShowsTheCardMenu) {
    FakeViewFactory views;
    std::unique_ptr<CChildFrame> window = DesignWindowWithCards(3, views);
    CFolderTabCtrl& tabs = *window->Folder()->Tabs();
    QSignalSpy menus(&tabs, &CFolderTabCtrl::MenuRequested);
    int activeWhenMenuShown = -1;
    QTimer::singleShot(0, [&] {
        activeWhenMenuShown = window->Design().ActiveIndex();
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    });
    QTest::mouseClick(&tabs, Qt::RightButton, Qt::NoModifier, CentreOfTab(tabs, 1));
    EXPECT_EQ(menus.count(), 1);
    EXPECT_EQ(window->Design().ActiveIndex(), 1);
    EXPECT_EQ(activeWhenMenuShown, 1);
}

TEST(CardTabs, TheCardMenuOffersTheCardCommands) {
    FakeViewFactory views;
    std::unique_ptr<CChildFrame> window = DesignWindowWithCards(1, views);
    auto enabledOf = [&window](int id) {
        const std::unique_ptr<QMenu> menu = window->MakeCardMenu();
        for (QAction* action : menu->actions()) {
            if (action->data().toInt() == id) {
                return action->isEnabled();
            }
        }
        ADD_FAILURE() << "no item " << id;
        return false;
    };
    EXPECT_TRUE(enabledOf(kCommandInsertCard));
    EXPECT_FALSE(enabledOf(kCommandDeleteCard)); // one card cannot go
    EXPECT_TRUE(enabledOf(kCommandRenameCard));
    EXPECT_FALSE(enabledOf(kCommandCardSaveAs));

    ASSERT_TRUE(window->OnCommand(kCommandInsertCard));
    ASSERT_EQ(window->Folder()->Tabs()->TabCount(), 2);
    EXPECT_EQ(window->Folder()->Tabs()->SelectedTab(), 1);
    EXPECT_EQ(window->Folder()->Tabs()->TabText(1), QStringLiteral("名片 2"));
    EXPECT_TRUE(enabledOf(kCommandDeleteCard));
}

TEST(CardTabs, TheSizerBarWidensTheTabsWithinTheRoomOfTheScrollBar) {
    FakeViewFactory views;
    std::unique_ptr<CChildFrame> window = DesignWindowWithCards(12, views);
    CFolderFrame& folder = *window->Folder();
    const int tabsBefore = folder.Tabs()->width();
    const int scrollBefore = folder.HorizontalScrollBar()->width();
    CSizerBar* sizer = folder.Sizer();
    const QPoint start(sizer->width() / 2, sizer->height() / 2);
    QTest::mousePress(sizer, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(sizer, start + QPoint(60, 0));
    // The bar has moved under the pointer, which stays where it went.
    QTest::mouseRelease(sizer, Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_EQ(folder.Tabs()->width(), tabsBefore + 60);
    EXPECT_EQ(folder.HorizontalScrollBar()->width(), scrollBefore - 60);

    folder.MoveSizer(5000);
    const int extent = folder.VerticalScrollBar()->width();
    EXPECT_EQ(folder.HorizontalScrollBar()->width(), 8 * extent);
    folder.MoveSizer(-5000);
    EXPECT_EQ(folder.Tabs()->width(), folder.Tabs()->minimumSizeHint().width());
}
