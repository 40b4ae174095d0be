// Groups in the design view, grouped and stretched as a user would.
#include "view_fixture.h"

#include "model/document/kind_codes.h"
#include "objects/kinds/draw_group.h"
#include "objects/kinds/draw_square.h"

namespace {

// Fixture for the group tests with snapping off, so a drag moves exactly as far as the mouse does.
class GroupViewTest : public ViewTest {
protected:
    GroupViewTest() {
        view->SetZoom(1.0);
        view->SetScrollPosition(0, 0, true);
        Card().grid.snap = false;
    }
    // Adds a box and selects it. Selecting adds to the selection, so boxes added one after another
    // end up selected together, ready for GroupSelection.
    void AddBox(DesignRect box) {
        auto square = std::make_unique<CDrawSquare>(&Card(), kKindRectangle);
        square->SetCornerA(DesignPoint{box.x1, box.y1});
        square->SetCornerB(DesignPoint{box.x2, box.y2});
        square->SetAwaitingFirstPoint(false);
        Card().Select(Card().Add(std::move(square)));
    }
};

TEST_F(GroupViewTest, DraggingTheRightHandleStretchesEveryMemberFromTheLeftEdge) {
    AddBox(DesignRect(100, 100, 140, 130));
    AddBox(DesignRect(160, 110, 200, 150));
    // The undo level opened before grouping makes grouping its own step, which the second StepBack
    // below takes back.
    Card().StartUndoLevel();
    Card().GroupSelection();
    auto* group = dynamic_cast<CDrawGroup*>(Card().SoleSelection());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->Box(), DesignRect(100, 100, 200, 150));
    view->RepaintAll();

    // The right handle stands just outside the frame, half way down.
    Drag(DesignPoint{203, 125}, DesignPoint{253, 125});
    ASSERT_EQ(Card().Objects().size(), 1u);
    // Widening the group from 100 to 150 scales x by 1.5 from its left edge at 100. The first
    // member's 140 becomes 100 + 40 * 1.5 = 160. The second member's 160 becomes 190 and its 200
    // becomes 250. The y values stay the same.
    EXPECT_EQ(group->Members()[0]->Box(), DesignRect(100, 100, 160, 130));
    EXPECT_EQ(group->Members()[1]->Box(), DesignRect(190, 110, 250, 150));
    EXPECT_EQ(group->Box(), DesignRect(100, 100, 250, 150));

    // The first StepBack takes back only the stretch and leaves the group; the second takes back
    // the grouping itself.
    Card().StepBack();
    auto* restored = dynamic_cast<CDrawGroup*>(Card().Objects()[0].get());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Members()[1]->Box(), DesignRect(160, 110, 200, 150));
    Card().StepBack();
    ASSERT_EQ(Card().Objects().size(), 2u);
    EXPECT_EQ(Card().Objects()[0]->Box(), DesignRect(100, 100, 140, 130));
    EXPECT_EQ(Card().Objects()[1]->Box(), DesignRect(160, 110, 200, 150));
}

} // namespace
