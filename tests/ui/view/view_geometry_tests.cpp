/*
 * Checks the view's zoom limits, how scrolling is held around the page and its margin, grid
 * snapping, arrow-key nudges, centring on key H and the checked state of tool commands. Each test
 * runs on the base fixture's 950 x 270 page in a 600 x 400 window, with snapping on unless a test
 * turns it off. The tests mostly call the view's methods directly, while the nudge and centring
 * tests press keys through the fixture. NudgeMove is also checked on its own, apart from any view.
 * In the arrow-key test the cases share one card: each adds and selects its own box and undoes its
 * nudge with StepBack, and the boxes stay on the card.
 */
#include "view_fixture.h"

#include "model/document/command_ids.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_square.h"
#include "ui/view/view_geometry.h"

#include <QScrollBar>
#include <QSignalSpy>

namespace {

TEST_F(ViewTest, ZoomStopsAtItsLimits) {
    QSignalSpy zoomTexts(view.get(), &COrvikView::ZoomTextChanged);
    view->SetZoom(6000);
    view->OnCommand(kCommandZoomIn);
    // Zooming in from 6000 stops at the upper limit of 10000.
    EXPECT_DOUBLE_EQ(view->Zoom(), 10000);
    view->SetZoom(0.3);
    view->OnCommand(kCommandZoomOut);
    // Zooming out from 0.3 stops at the lower limit of 0.25, shown as 25%. One step in from there
    // gives 0.5.
    EXPECT_DOUBLE_EQ(view->Zoom(), 0.25);
    ASSERT_FALSE(zoomTexts.isEmpty());
    EXPECT_EQ(zoomTexts.last().at(0).toString(), QStringLiteral("25%"));
    view->OnCommand(kCommandZoomIn);
    EXPECT_DOUBLE_EQ(view->Zoom(), 0.5);
}

TEST_F(ViewTest, ScrollingKeepsThePageAndItsMarginInTheWindow) {
    // A 950 x 270 page has a margin of 95; 600 pixels at zoom 1 show 600 units.
    view->SetZoom(1.0);
    view->SetScrollPosition(5000, 0, false);
    // The largest x origin is 950 + 95 - 600 = 445, so the right margin meets the window's right
    // edge. The smallest is -95, at the left margin.
    EXPECT_DOUBLE_EQ(view->Origin().x, 445);
    view->SetScrollPosition(-5000, -5000, false);
    EXPECT_DOUBLE_EQ(view->Origin().x, -95);
    EXPECT_DOUBLE_EQ(view->Origin().y, -95);
    // 400 units of height show all but 60 of the 460 of page and margins.
    view->SetScrollPosition(0, 5000, false);
    // The largest y origin is 270 + 95 - 400 = -35.
    EXPECT_DOUBLE_EQ(view->Origin().y, 270 + 95 - 400);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    // Moving the horizontal scroll bar to its maximum gives the same 445 as SetScrollPosition.
    EXPECT_DOUBLE_EQ(view->Origin().x, 445);
    // A window larger than page and margins: the top-left margin wins and
    // the bars show disabled.
    view->SetZoom(0.25);
    view->SetScrollPosition(300, 300, false);
    // At zoom 0.25 the window shows 2400 units, more than 950 + 2 * 95, so the origin is held at
    // -95.
    EXPECT_DOUBLE_EQ(view->Origin().x, -95);
    EXPECT_DOUBLE_EQ(view->Origin().y, -95);
    EXPECT_FALSE(view->horizontalScrollBar()->isEnabled());
    EXPECT_FALSE(view->verticalScrollBar()->isEnabled());
}

TEST_F(ViewTest, PointsSnapToTheNearestGridPointAndHalvesRoundDown) {
    view->SetZoom(10.0);
    view->SetScrollPosition(0, 0, true);
    ASSERT_DOUBLE_EQ(view->Origin().x, 0);
    struct Case {
        int pixel;
        double snapped;
    };
    // At zoom 10, pixel 124 is 12.4 units.
    for (const Case c : {Case{124, 10}, Case{126, 15}, Case{125, 10}}) {
        // 12.4 snaps down to 10 and 12.6 up to 15, and 12.5, exactly half way, goes down to 10.
        EXPECT_DOUBLE_EQ(view->SnappedPoint(QPoint(c.pixel, 0)).x, c.snapped) << c.pixel;
    }
    Card().grid.snap = false;
    // With snapping off the point is returned unrounded.
    EXPECT_DOUBLE_EQ(view->SnappedPoint(QPoint(124, 0)).x, 12.4);
}

TEST_F(ViewTest, ArrowKeysNudgeTheSelection) {
    struct Case {
        const char* label;
        bool snap;
        DesignPoint start;
        Qt::Key key;
        DesignPoint expected;
    };
    const Case cases[] = {
        {"free, right", false, {100, 100}, Qt::Key_Right, {110, 100}},
        {"free, up", false, {100, 100}, Qt::Key_Up, {100, 90}},
        {"on the grid, left", true, {100, 100}, Qt::Key_Left, {95, 100}},
        {"off the grid, down to the next point", true, {100, 101}, Qt::Key_Down, {100, 105}},
        {"off the grid, right", true, {102, 100}, Qt::Key_Right, {105, 100}},
    };
    // When free, a key moves the box 10 units, and Up lowers y. When snapping, a box on the grid
    // moves to the previous or next grid point 5 units away, and a box off the grid moves to the
    // next grid point in the key's direction: 101 goes down to 105 and 102 goes right to 105.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Card().grid.snap = c.snap;
        auto box = std::make_unique<CDrawSquare>(&Card(), kKindRectangle);
        box->SetCornerA(c.start);
        box->SetCornerB(DesignPoint{c.start.x + 40, c.start.y + 30});
        CDrawingObject* added = Card().Add(std::move(box));
        Card().DeselectAll();
        Card().Select(added);
        Key(c.key);
        EXPECT_EQ(added->CornerA(), c.expected);
        // The nudge moves both corners, so the width of 40 is kept.
        EXPECT_EQ(added->CornerB().x - added->CornerA().x, 40);
        // A single StepBack restores the start, so each nudge is one undo step.
        Card().StepBack();
        EXPECT_EQ(Card().Objects().back()->CornerA(), c.start) << "one undoable step";
    }
}

TEST_F(ViewTest, NudgeWithoutSelectionOrForOtherKeysDoesNothing) {
    // A key that is not an arrow leaves the point where it is.
    EXPECT_EQ(NudgeMove(Qt::Key_A, 1, {0, 0}, CardGrid{}), (DesignPoint{0, 0}));
    // With snapping on and a grid of 0 the point does not move either.
    EXPECT_EQ(NudgeMove(Qt::Key_Right, 1, {0, 0}, CardGrid{0.0, true}), (DesignPoint{0, 0}));
    // With snapping off and 3 as the second argument, the point moves 30 units to the right.
    EXPECT_EQ(NudgeMove(Qt::Key_Right, 3, {0, 0}, CardGrid{50.0, false}), (DesignPoint{30, 0}));
}

TEST_F(ViewTest, KeyHCentresTheSelectedObjectOrThePage) {
    view->SetZoom(4.0);
    auto box = std::make_unique<CDrawSquare>(&Card(), kKindRectangle);
    box->SetCornerA(DesignPoint{700, 200});
    box->SetCornerB(DesignPoint{760, 240});
    Card().Select(Card().Add(std::move(box)));
    Key(Qt::Key_H);
    // The box's centre (730, 220) lies in the middle of the 600 x 400 window.
    EXPECT_EQ(PixelOf(DesignPoint{730, 220}), QPoint(300, 200));
    // Without a selection, key H centres the page's middle, (475,135).
    Card().DeselectAll();
    Key(Qt::Key_H);
    EXPECT_EQ(PixelOf(DesignPoint{475, 135}), QPoint(300, 200));
}

TEST_F(ViewTest, ToolCommandsShowWhichToolIsCurrent) {
    CommandState state;
    ASSERT_TRUE(view->UpdateCommand(kCommandEditTool, state));
    // The edit tool is current on a new card.
    EXPECT_TRUE(state.checked);
    view->OnCommand(kCommandEllipseTool);
    ASSERT_TRUE(view->UpdateCommand(kCommandEllipseTool, state));
    EXPECT_TRUE(state.checked);
    ASSERT_TRUE(view->UpdateCommand(kCommandEditTool, state));
    // Choosing the ellipse tool checks its command and unchecks the edit tool's.
    EXPECT_FALSE(state.checked);
    ASSERT_TRUE(view->UpdateCommand(kCommandSnapToGrid, state));
    EXPECT_TRUE(state.checked);
    // The snap command toggles snapping, which the fixture had turned on.
    view->OnCommand(kCommandSnapToGrid);
    view->UpdateCommand(kCommandSnapToGrid, state);
    EXPECT_FALSE(state.checked);
    // The view answers false for a command it does not handle.
    EXPECT_FALSE(view->UpdateCommand(kCommandWireTool, state)) << "schematic tools are not the view's";
}

} // namespace
