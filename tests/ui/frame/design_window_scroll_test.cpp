/*
 * Checks that a design window hides its view's own scroll bars and shows the folder's pair beside
 * the card tabs instead, kept equal to the view's bars in range, page step and value in both
 * directions.
 */
#include "model/document/multi_card_document.h"
#include "ui/frame/child_frame.h"
#include "ui/frame/folder_frame.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The design window shows one pair of scroll bars, beside the card tabs, and
// they scroll the view both ways.
TEST(DesignWindow, ScrollBarsBesideTheTabsScrollTheView) {
    auto design = std::make_unique<COrvikMultiDoc>();
    design->NewDocument();
    CChildFrame window(std::move(design), QStringLiteral("Corvax1"));
    window.resize(600, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* view = qobject_cast<QAbstractScrollArea*>(window.View());
    ASSERT_NE(view, nullptr);
    QScrollBar& own = *view->horizontalScrollBar();
    QScrollBar& shown = *window.Folder()->HorizontalScrollBar();

    EXPECT_FALSE(own.isVisible());
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());
    EXPECT_TRUE(shown.isVisible());
    EXPECT_TRUE(window.Folder()->VerticalScrollBar()->isVisible());
    // A nonempty range is required so the middle value differs from both ends and any movement is
    // visible.
    ASSERT_LT(own.minimum(), own.maximum());
    EXPECT_EQ(shown.minimum(), own.minimum());
    EXPECT_EQ(shown.maximum(), own.maximum());
    EXPECT_EQ(shown.pageStep(), own.pageStep());
    EXPECT_TRUE(shown.isEnabled());

    const int middle = (own.minimum() + own.maximum()) / 2;
    // Moving the shown bar moves the view's own bar, and the reverse is checked next.
    shown.setValue(middle);
    EXPECT_EQ(own.value(), middle);
    own.setValue(own.maximum());
    EXPECT_EQ(shown.value(), own.maximum());
}
