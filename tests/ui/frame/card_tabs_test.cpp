/*
 * Drives the card tabs of a design window: one CFolderTabCtrl tab per card of a COrvikMultiDoc.
 * The tabs sit inside a folder frame with scroll buttons, hit testing, a right-click card menu and
 * a sizer bar shared with the horizontal scroll bar. Windows are built with views from
 * FakeViewFactory. Each test checks that tab texts, card names, the selected tab and the active
 * card move together after clicks, commands, direct changes to the design and a cancelled batch
 * import.
 */
#include "base/services/process_hooks.h"
#include "base/services/user_messages.h"
#include "carddata/batch/batch_list.h"
#include "model/design_format/design_file.h"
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
#include <QFile>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// NewDocument makes the first card, so the loop appends count − 1 more. The window is sized and
// shown so the tabs lay out in a real width.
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

// Tab outlines are slanted, so the point used for hits and clicks is the centre of the bounding
// box.
QPoint CentreOfTab(const CFolderTabCtrl& tabs, int index) {
    return tabs.TabOutline(index).boundingRect().center();
}

} // namespace

TEST(CardTabs, OneTabPerCardNamedAfterItsPosition) {
    FakeViewFactory views;
    std::unique_ptr<CChildFrame> window = DesignWindowWithCards(3, views);
    const CFolderTabCtrl& tabs = *window->Folder()->Tabs();
    ASSERT_EQ(tabs.TabCount(), 3);
    // Texts number the cards from 1 in position order, so index 2 carries 3.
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
    // Twelve tabs need more than the shown width, so at the start scrolling is possible to the
    // right only.
    EXPECT_LT(tabs.width(), tabs.DesiredWidth());
    EXPECT_TRUE(tabs.RightButton()->isEnabled());
    EXPECT_FALSE(tabs.LeftButton()->isEnabled());

    // The right button gives out once the last tab is in sight.
    int clicks = 0;
    // Each click moves the first shown tab by one; the cap of 12 ends the loop if the button never
    // turns off.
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
    // x = 2 lies on the scroll buttons, where no tab is hit.
    EXPECT_EQ(tabs.TabAt(QPoint(2, tabs.height() / 2)), -1);
    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, CentreOfTab(tabs, 2));
    EXPECT_EQ(window->Design().ActiveIndex(), 2);
    EXPECT_EQ(tabs.SelectedTab(), 2);
    // Clicking a shown tab selects it without scrolling.
    EXPECT_EQ(tabs.FirstShownTab(), 2);
}

TEST(CardTabs, RightClickSelectsTheCardFirstThenShowsTheCardMenu) {
    FakeViewFactory views;
    std::unique_ptr<CChildFrame> window = DesignWindowWithCards(3, views);
    CFolderTabCtrl& tabs = *window->Folder()->Tabs();
    QSignalSpy menus(&tabs, &CFolderTabCtrl::MenuRequested);
    int activeWhenMenuShown = -1;
    // The popup menu runs its own event loop, so this zero-delay timer fires while the menu is
    // open. It records the active card and closes the popup so the click returns.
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
    // A fresh menu per call gives the enabled states for the design as it is now; items are
    // matched by the command number in their data.
    auto enabledOf = [&window](CommandId id) {
        const std::unique_ptr<QMenu> menu = window->MakeCardMenu();
        for (QAction* action : menu->actions()) {
            if (CommandId{action->data().toInt()} == id) {
                return action->isEnabled();
            }
        }
        ADD_FAILURE() << "no item " << static_cast<int>(id);
        return false;
    };
    EXPECT_TRUE(enabledOf(kCommandInsertCard));
    EXPECT_FALSE(enabledOf(kCommandDeleteCard)); // one card cannot go
    EXPECT_TRUE(enabledOf(kCommandRenameCard));
    EXPECT_FALSE(enabledOf(kCommandCardSaveAs));

    // The inserted card becomes the second tab, selected and numbered 2.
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
    // The 60 pixels the tabs gain come out of the horizontal scroll bar.
    EXPECT_EQ(folder.Tabs()->width(), tabsBefore + 60);
    EXPECT_EQ(folder.HorizontalScrollBar()->width(), scrollBefore - 60);

    // Pushed far right, the scroll bar keeps 8 vertical scroll bar widths; pushed far left, the
    // tabs keep their minimum size hint.
    folder.MoveSizer(5000);
    const int extent = folder.VerticalScrollBar()->width();
    EXPECT_EQ(folder.HorizontalScrollBar()->width(), 8 * extent);
    folder.MoveSizer(-5000);
    EXPECT_EQ(folder.Tabs()->width(), folder.Tabs()->minimumSizeHint().width());
}

namespace {

QStringList TabTexts(const CFolderTabCtrl& tabs) {
    QStringList texts;
    for (int i = 0; i < tabs.TabCount(); ++i) {
        texts << tabs.TabText(i);
    }
    return texts;
}

QStringList CardNames(COrvikMultiDoc& design) {
    QStringList names;
    for (int i = 0; i < design.CardCount(); ++i) {
        names << design.CardName(i);
    }
    return names;
}

} // namespace

TEST(CardTabs, TabsFollowInsertedDeletedRenamedAndShownCards) {
    FakeViewFactory views;
    std::unique_ptr<CChildFrame> window = DesignWindowWithCards(3, views);
    COrvikMultiDoc& design = window->Design();
    const CFolderTabCtrl& tabs = *window->Folder()->Tabs();
    // Any question a step raises is answered yes.
    const ScopedHook<UserQuestionHandler> answerYes{&ProcessHooks::userQuestion,
                                                    [](const QString&) { return true; }};
    struct Step {
        const char* what;
        std::function<void()> change;
        QStringList names;
        int active;
    };
    // The steps build on each other. A card inserted after the second is numbered 4 while the rest
    // keep their names. A deletion leaves active the card now at the same index, or the new last
    // one.
    const Step steps[] = {
        {"insert after the second card",
         [&] {
             design.SelectCard(1);
             design.OnInsertCard();
         },
         {"名片 1", "名片 2", "名片 4", "名片 3"},
         2},
        {"rename the new card", [&] { design.OnRenameCard(QStringLiteral("背面")); },
         {"名片 1", "名片 2", "背面", "名片 3"},
         2},
        {"show the last card", [&] { window->ShowCard(3); }, {"名片 1", "名片 2", "背面", "名片 3"}, 3},
        {"delete the first card",
         [&] {
             window->ShowCard(0);
             design.OnDeleteCard();
         },
         {"名片 2", "背面", "名片 3"},
         0},
        {"delete the last card",
         [&] {
             window->ShowCard(2);
             design.OnDeleteCard();
         },
         {"名片 2", "背面"},
         1},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(TabTexts(tabs), step.names) << step.what;
        EXPECT_EQ(CardNames(design), step.names) << step.what;
        EXPECT_EQ(design.ActiveIndex(), step.active) << step.what;
        EXPECT_EQ(tabs.SelectedTab(), step.active) << step.what;
    }
}

TEST(CardTabs, TabsAddedOneByOneLieWhereAllTabsSetAtOnceLie) {
    const QStringList texts{"名片 1", "W", "背面 名片", "A much longer card name", "名片 12345", ""};
    QWidget parent;
    CFolderTabCtrl oneByOne(&parent);
    CFolderTabCtrl atOnce(&parent);
    for (const QString& text : texts) {
        oneByOne.AddTab(text);
    }
    atOnce.AddTab(QStringLiteral("replaced"));
    // SetTabs replaces the tab added first and selects tab 0. Both controls must then give the
    // same outlines and desired width, empty and long texts included.
    atOnce.SetTabs(texts);
    ASSERT_EQ(atOnce.TabCount(), texts.size());
    EXPECT_TRUE(atOnce.ShowsTexts(texts));
    EXPECT_FALSE(atOnce.ShowsTexts(texts.mid(1)));
    EXPECT_EQ(atOnce.SelectedTab(), 0);
    EXPECT_EQ(atOnce.DesiredWidth(), oneByOne.DesiredWidth());
    // WidthToShow gives, from the texts alone, the width a full set of them needs.
    EXPECT_EQ(atOnce.DesiredWidth(), atOnce.WidthToShow(texts));
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(atOnce.TabOutline(i), oneByOne.TabOutline(i)) << i;
    }
}

TEST(CardTabs, FarTabsOfAThousandCardsAreHitWhereTheyAreShown) {
    FakeViewFactory views;
    std::unique_ptr<CChildFrame> window = DesignWindowWithCards(1000, views);
    CFolderTabCtrl& tabs = *window->Folder()->Tabs();
    ASSERT_EQ(tabs.TabCount(), 1000);
    // Shown from tab 990, far tabs are still hit where they are drawn.
    tabs.SetFirstShownTab(990);
    EXPECT_EQ(tabs.TabAt(CentreOfTab(tabs, 990)), 990);
    EXPECT_EQ(tabs.TabAt(CentreOfTab(tabs, 991)), 991);
    // The tab before the first shown one lies under the buttons but for its
    // slant: its centre is no tab.
    EXPECT_EQ(tabs.TabAt(CentreOfTab(tabs, 989)), -1);
    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, CentreOfTab(tabs, 991));
    EXPECT_EQ(window->Design().ActiveIndex(), 991);
    EXPECT_EQ(tabs.SelectedTab(), 991);
    // The click selects 991 without scrolling.
    EXPECT_EQ(tabs.FirstShownTab(), 990);
    EXPECT_EQ(tabs.TabText(991), QStringLiteral("名片 992"));
}

TEST(CardTabs, ACancelledBatchLeavesCardsAndTabsAlike) {
    QTemporaryDir folder;
    const QString templatePath = folder.filePath(QStringLiteral("card.dst"));
    {
        COrvikMultiDoc shape;
        shape.NewDocument();
        // A one-card template in text form, for the list rows to name.
        ASSERT_TRUE(WriteToFile(shape, templatePath, TextForm::Text, PrintCheck::Skip));
    }
    const QString listPath = folder.filePath(QStringLiteral("list.csv"));
    QFile list(listPath);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // A header, a row of empty fields, then 20 rows each naming the template.
    list.write("姓名,模板\n,\n");
    for (int i = 0; i < 20; ++i) {
        list.write(QStringLiteral("张%1,%2\n").arg(i).arg(templatePath).toUtf8());
    }
    list.close();

    FakeViewFactory views;
    std::unique_ptr<CChildFrame> window = DesignWindowWithCards(2, views);
    COrvikMultiDoc& design = window->Design();
    // The callback says whether to go on and returns false once 7 cards are done. The batch
    // therefore stops with 7 cards added to the 2 already there.
    const BatchReport report =
        BatchFromList(design, listPath, {folder.path() + QStringLiteral("/"),
                                         [](int done, int) { return done < 7; }});
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(report.cardsAdded, 7);
    ASSERT_EQ(design.CardCount(), 9);
    // After the cancel, the tabs match the card names and the selection follows the active card.
    EXPECT_EQ(TabTexts(*window->Folder()->Tabs()), CardNames(design));
    EXPECT_EQ(window->Folder()->Tabs()->SelectedTab(), design.ActiveIndex());
}
