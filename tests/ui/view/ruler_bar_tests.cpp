// The ruler bars of the design view and the guide tools, driven as a user
// would.
#include "view_fixture.h"

#include "model/document/card_options.h"
#include "model/document/command_ids.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_ruler.h"
#include "ui/view/ruler_bar.h"
#include "ui/view/ruler_scale.h"

#include <QImage>

#include <cstdlib>

namespace {

// unitTenths is the length of one unit in tenths of design units. minorTenths is the tick step,
// and it doubles until the ticks lie at least 25 tenths of a pixel apart.
TEST(RulerScaleTest, MinorStepDoublesUntilTicksLie25TenthsOfPixelsApart) {
    struct Case {
        double scale;
        int units;
        int unitTenths;
        int minorTenths;
    };
    // Millimetres at scale 0.2 give ticks of 50, 100 and 200 tenths, or 10, 20 and 40 tenths of a
    // pixel, so 200 is chosen. Inches at 0.1 give 127 tenths, or 12.7 tenths of a pixel, so the
    // step doubles once to 254. At scale 0.5 the first step of 50 already gives 25 tenths of a
    // pixel.
    const Case cases[] = {
        {0.2, kUnitsMillimetres, 50, 200}, // 10 and 20 are too close, 40 is not
        {0.5, kUnitsMillimetres, 50, 50},  {4.0, kUnitsMillimetres, 50, 50},
        {1.0, kUnitsInches, 1270, 127}, // a tenth of an inch
        {0.1, kUnitsInches, 1270, 254},    {1.0, 2, 10, 40},
    };
    for (const Case& c : cases) {
        const RulerSteps steps = RulerStepsFor(c.scale, c.units);
        EXPECT_EQ(steps.unitTenths, c.unitTenths) << c.scale << " " << c.units;
        EXPECT_EQ(steps.minorTenths, c.minorTenths) << c.scale << " " << c.units;
    }
}

TEST(RulerScaleTest, AtOneFifthPixelPerUnitTicksEvery4MmLongerEvery20NumbersEvery40) {
    DesignTransform transform;
    transform.scale = 0.2;
    transform.origin = DesignPoint{-37, 0};
    // The flag picks the axis: with true the origin's x is used, and with false, below, its y.
    // Scale 0.2 and 5 units per millimetre put a 4 mm tick every 4 pixels.
    const std::vector<RulerTick> ticks = RulerTicks(transform, kUnitsMillimetres, true, 600);
    ASSERT_GT(ticks.size(), 100u);
    // Negative origins round toward zero: -37 units becomes -20 (-4 mm).
    EXPECT_EQ(ticks.front().pixel, transform.ToDevice(-20, 0).x());
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        // Tick i stands at -4 + 4i millimetres. Every 20 mm the tick is long, and every 40 mm it
        // also carries its millimetre label.
        const int millimetres = -4 + 4 * static_cast<int>(i);
        EXPECT_EQ(ticks[i].pixel, transform.ToDevice(millimetres * 5.0, 0).x()) << i;
        EXPECT_EQ(ticks[i].length, millimetres % 20 == 0 ? 10 : 5) << millimetres;
        EXPECT_EQ(ticks[i].labelled, millimetres % 40 == 0) << millimetres;
        if (ticks[i].labelled) {
            EXPECT_EQ(ticks[i].label, millimetres);
        }
    }
    // The ticks cover the whole bar and stop after it.
    EXPECT_GE(ticks.back().pixel, 596);
    EXPECT_LT(ticks.back().pixel, 605);
}

TEST(RulerScaleTest, WithHalfAPixelPerUnitEveryMillimetreHasATick) {
    DesignTransform transform;
    transform.scale = 0.5;
    transform.origin = DesignPoint{0, 100};
    const std::vector<RulerTick> ticks = RulerTicks(transform, kUnitsMillimetres, false, 300);
    ASSERT_GE(ticks.size(), 20u);
    EXPECT_EQ(ticks[0].label, 20);
    EXPECT_TRUE(ticks[0].labelled);
    EXPECT_EQ(ticks[0].pixel, 0);
    EXPECT_EQ(ticks[1].pixel, 3); // 1 mm is 2.5 pixels
    EXPECT_EQ(ticks[5].length, 10);
    EXPECT_FALSE(ticks[5].labelled);
    EXPECT_TRUE(ticks[10].labelled);
    EXPECT_EQ(ticks[10].label, 30);
}

// Pending events are processed after the scroll, so the rulers are laid out before any picture is
// taken.
class RulerBarTest : public ViewTest {
protected:
    RulerBarTest() {
        view->SetZoom(1.0);
        view->SetScrollPosition(0, 0, true);
        QApplication::processEvents();
    }
    // Processes pending events first, so that queued repaints are in the grabbed picture.
    static QImage Grab(QWidget& widget) {
        QApplication::processEvents();
        return widget.grab().toImage();
    }
    // Columns (horizontal bar) where two pictures differ.
    static std::vector<int> ChangedColumns(const QImage& a, const QImage& b) {
        // The inner loop stops at the first differing pixel, so each column appears once, in
        // increasing order. Both pictures must have the same size.
        std::vector<int> columns;
        for (int x = 0; x < a.width(); ++x) {
            for (int y = 0; y < a.height(); ++y) {
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    columns.push_back(x);
                    break;
                }
            }
        }
        return columns;
    }
};

TEST_F(RulerBarTest, BarsLieAlongTheTopAndDownTheRightAndFollowTheWindowsSize) {
    ASSERT_NE(view->TopRuler(), nullptr);
    ASSERT_NE(view->RightRuler(), nullptr);
    // In the 600 x 400 window the top bar is 20 pixels high across the whole width. The right bar
    // is 20 wide at x 580 and starts below the top bar, so its height is 400 - 20 = 380.
    EXPECT_EQ(view->TopRuler()->geometry(), QRect(0, 0, 600, 20));
    EXPECT_EQ(view->RightRuler()->geometry(), QRect(580, 20, 20, 380));
    EXPECT_TRUE(view->TopRuler()->isVisible());
    ShowWindow(QSize(500, 300));
    // The bars follow a resize: 500 - 20 = 480 and 300 - 20 = 280.
    EXPECT_EQ(view->TopRuler()->geometry(), QRect(0, 0, 500, 20));
    EXPECT_EQ(view->RightRuler()->geometry(), QRect(480, 20, 20, 280));
}

TEST_F(RulerBarTest, ThePointerMarkFollowsTheMouseAndLeavesNoTrace) {
    Ruler& top = *view->TopRuler();
    Ruler& right = *view->RightRuler();
    Send(QEvent::MouseMove, DesignPoint{100, 100});
    const QPoint first = PixelOf(DesignPoint{100, 100});
    EXPECT_EQ(top.PointerMark(), first);
    EXPECT_EQ(right.PointerMark(), first);
    const QImage before = Grab(top);
    const QImage beforeRight = Grab(right);

    Send(QEvent::MouseMove, DesignPoint{300, 200});
    const QPoint second = PixelOf(DesignPoint{300, 200});
    EXPECT_EQ(top.PointerMark(), second);
    const QImage moved = Grab(top);
    // Only the old mark's column and the new mark's column may change, so the move repaints
    // nothing else on the bar.
    EXPECT_EQ(ChangedColumns(before, moved), (std::vector<int>{first.x(), second.x()}));
    // The mark is a black line across the bar.
    EXPECT_EQ(moved.pixel(second.x(), 3), qRgb(0, 0, 0));

    Send(QEvent::MouseMove, DesignPoint{100, 100});
    // Moving back gives pixel-identical pictures of both bars, so the mark leaves nothing behind.
    EXPECT_EQ(Grab(top), before);
    EXPECT_EQ(Grab(right), beforeRight);
}

TEST_F(RulerBarTest, BarsAreRedrawnAfterScrollingAndZooming) {
    Ruler& top = *view->TopRuler();
    const QImage atStart = Grab(top);
    // At zoom 1, scrolling by 100 units shifts the scale by 100 pixels.
    view->SetScrollPosition(100, 0, false);
    const QImage scrolled = Grab(top);
    EXPECT_NE(scrolled, atStart);
    // Scrolled by 100 units the scale moved 100 pixels to the left; the
    // pointer mark stays in the first column.
    EXPECT_EQ(scrolled.copy(1, 0, 299, 20), atStart.copy(101, 0, 299, 20));

    view->SetScrollPosition(0, 0, false);
    // Scrolling back restores the first picture exactly.
    EXPECT_EQ(Grab(top), atStart);
    view->SetZoom(0.2);
    const QImage zoomed = Grab(top);
    EXPECT_NE(zoomed, atStart);
    atStart.save(QStringLiteral("/tmp/corvessa_ruler_zoom100.png"));
    zoomed.save(QStringLiteral("/tmp/corvessa_ruler_zoom20.png"));
    Grab(*view).save(QStringLiteral("/tmp/corvessa_view_rulers.png"));
}

TEST_F(RulerBarTest, GuideToolsPlaceGuidesThatAClickAnywhereAlongThemPicks) {
    view->OnCommand(kCommandHorizontalRulerTool);
    CommandState state;
    ASSERT_TRUE(view->UpdateCommand(kCommandHorizontalRulerTool, state));
    EXPECT_TRUE(state.checked);
    // The tool in use is a guide object, and it follows the mouse before any click.
    ASSERT_NE(dynamic_cast<CDrawRuler*>(Card().CurrentTool()), nullptr);
    Send(QEvent::MouseMove, DesignPoint{200, 150});
    EXPECT_EQ(Card().CurrentTool()->CornerA().y, 150);
    Click(DesignPoint{200, 150});
    Click(DesignPoint{250, 200});
    // Each click places a guide at the click's y, and the tool stays current, so two clicks give
    // two guides.
    ASSERT_EQ(Card().Objects().size(), 2u);
    EXPECT_EQ(Card().Objects()[0]->KindCode(), kKindRuler);
    EXPECT_EQ(Card().Objects()[1]->CornerA().y, 200);

    view->OnCommand(kCommandVerticalRulerTool);
    Click(DesignPoint{300, 100});
    ASSERT_EQ(Card().Objects().size(), 3u);
    EXPECT_EQ(Card().Objects()[2]->CornerA().x, 300);
    // The vertical guide takes the click's x and has its horizontal field at 0.
    EXPECT_EQ(static_cast<CDrawRuler&>(*Card().Objects()[2]).horizontal, 0);

    view->OnCommand(kCommandEditTool);
    view->RepaintAll();
    // Far to the right of the label at the guide's left end.
    Click(DesignPoint{500, 150});
    // The click at x 500 still selects the first guide, which is far from the label at its left
    // end.
    EXPECT_EQ(Card().SoleSelection(), Card().Objects()[0].get());
    Drag(DesignPoint{500, 150}, DesignPoint{500, 170});
    // Dragging the selected guide by 20 moves it from y 150 to 170.
    EXPECT_EQ(Card().Objects()[0]->CornerA().y, 170);
}

} // namespace
