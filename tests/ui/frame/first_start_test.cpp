// What a user meets at the first start: the first design window, its card
// tabs and the property panels.
#include "base/services/registry.h"
#include "model/document/multi_card_document.h"
#include "support/empty_settings_store.h"
#include "ui/frame/child_frame.h"
#include "ui/frame/first_run.h"
#include "ui/frame/folder_frame.h"
#include "ui/frame/folder_tab_ctrl.h"
#include "ui/frame/main_frame.h"
#include "ui/panels/edit_toolbar.h"

#include <QApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The part of widget's rectangle that the MDI area shows.
bool ShownInArea(const CMainFrame& frame, const QWidget& widget) {
    // Design windows live in the viewport, so the widget's corner is mapped into the viewport's
    // coordinates.
    const QWidget* area = frame.MdiArea()->viewport();
    const QRect rect(widget.mapTo(area, QPoint(0, 0)), widget.size());
    // contains needs the whole rectangle inside, so a tab bar or scroll bar cut off at any edge
    // fails.
    return widget.isVisible() && area->rect().contains(rect);
}

TEST(FirstStart, TheFirstDesignWindowFillsTheAreaWithItsCardTabsInSight) {
    const EmptySettingsStore emptyStore;
    QTemporaryDir data;
    COrvikRegistry registry;
    // One temporary folder serves as library, data and shared folder.
    ASSERT_TRUE(PrepareSettingsStore(registry, QStringLiteral("/opt/corvessa/corvessa"),
                                     data.path(), data.path(), {data.path()}));
    CMainFrame frame(registry);
    frame.resize(1280, 800);
    // As at start-up: the design window comes before the main window shows.
    QMdiSubWindow* child = frame.OnFileNew();
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Lets the layout and resize events from showing run before sizes are compared.
    QApplication::processEvents();

    EXPECT_TRUE(child->isMaximized());
    // A maximized design window takes exactly the viewport's size.
    EXPECT_EQ(child->size(), frame.MdiArea()->viewport()->size());
    const CFolderFrame& folder = *frame.ActiveDesignWindow()->Folder();
    EXPECT_TRUE(ShownInArea(frame, *folder.Tabs()));
    EXPECT_TRUE(ShownInArea(frame, *folder.HorizontalScrollBar()));
    EXPECT_TRUE(ShownInArea(frame, *folder.View()));
}

TEST(FirstStart, ThreeCardTabsShowWithoutDraggingTheSizer) {
    const EmptySettingsStore emptyStore;
    COrvikRegistry registry;
    CMainFrame frame(registry);
    frame.resize(1280, 800);
    frame.show();
    frame.OnFileNew();
    CChildFrame& window = *frame.ActiveDesignWindow();
    // With the first card these make three; RebuildTabs brings the tab control up to date with the
    // new cards.
    window.Design().AppendNewCard();
    window.Design().AppendNewCard();
    window.RebuildTabs();
    const CFolderTabCtrl& tabs = *window.Folder()->Tabs();
    ASSERT_EQ(tabs.TabCount(), 3);
    // The third tab's right edge within the control's width means all three fit at the sizer's
    // first position.
    EXPECT_LE(tabs.TabOutline(2).boundingRect().right(), tabs.width());
}

TEST(FirstStart, ThePropertyPanelsAreDockedAtTheRightAndKeepTheirPlace) {
    const EmptySettingsStore emptyStore;
    COrvikRegistry registry;
    {
        CMainFrame frame(registry);
        frame.resize(1280, 800);
        frame.show();
        frame.OnFileNew();
        QDockWidget* dock = frame.PanelDock();
        EXPECT_EQ(dock->windowTitle(), QStringLiteral("工具"));
        EXPECT_EQ(dock->widget(), frame.PropertyPanelHost());
        EXPECT_TRUE(frame.PropertyPanelHost()->isVisible());
        EXPECT_FALSE(dock->isFloating());
        EXPECT_EQ(frame.dockWidgetArea(dock), Qt::RightDockWidgetArea);
        // Not closable, so the panels cannot be closed away from the docked place.
        EXPECT_FALSE(dock->features().testFlag(QDockWidget::DockWidgetClosable));
        // Beside the design windows, not over them.
        EXPECT_FALSE(dock->geometry().intersects(frame.MdiArea()->geometry()));
        // The dock's left edge at or past the MDI area's right edge puts it to the right, not over
        // the designs.
        EXPECT_GE(dock->geometry().left(), frame.MdiArea()->geometry().right());

        // Moved to the left before closing; both frames share only the registry, so the reopened
        // frame finds the place through it.
        frame.addDockWidget(Qt::LeftDockWidgetArea, dock);
        frame.close();
    }
    CMainFrame reopened(registry);
    reopened.show();
    EXPECT_EQ(reopened.dockWidgetArea(reopened.PanelDock()), Qt::LeftDockWidgetArea);
}

} // namespace
