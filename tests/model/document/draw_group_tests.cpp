/*
 * Tests a group object that owns member objects on a card. Its box is the union of its members
 * after RecomputeBox, Clone copies the members into a separate group, and PlaceCopy adds a copy to
 * the card. Dragging a handle scales the members, and print warnings add up across members.
 */
#include "model/document/card_document.h"
#include "model/document/draw_group.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"
#include "support/recording_owner.h"
#include "test_box.h"

#include <gtest/gtest.h>

namespace {

class DrawGroupTest : public ::testing::Test {
protected:
    // The second box is given with its corners reversed; RecomputeBox, which must follow
    // AddMember, normalises it before taking the union.
    DrawGroupTest() {
        group.AddMember(std::make_unique<TestBox>(&card, DesignRect(10, 10, 30, 20)));
        group.AddMember(std::make_unique<TestBox>(&card, DesignRect(90, 40, 60, 30)));
        group.RecomputeBox();
    }

    // Declared in this order because the card takes the owner and the group takes the card, so
    // each must be built before the next.
    RecordingOwner owner;
    COrvikDoc card{&owner};
    CDrawGroupBase group{&card};
};

TEST_F(DrawGroupTest, BoxIsTheUnionOfNormalisedMemberBoxes) {
    EXPECT_EQ(group.Box(), DesignRect(10, 10, 90, 40));
    EXPECT_EQ(group.KindCode(), kKindGroup);
    EXPECT_EQ(group.KindName(), QStringLiteral("Group"));
    CDrawGroupBase empty(&card);
    empty.SetCornerB(DesignPoint{4, 4});
    empty.RecomputeBox();
    EXPECT_EQ(empty.Box(), DesignRect());
}

TEST_F(DrawGroupTest, CloneOwnsSeparateMembers) {
    std::unique_ptr<CDrawingObject> copy = group.Clone();
    ASSERT_NE(copy, nullptr);
    auto& copied = static_cast<CDrawGroupBase&>(*copy);
    ASSERT_EQ(copied.Members().size(), 2u);
    EXPECT_NE(copied.Members()[0].get(), group.Members()[0].get());
    // Shifting the copy moves its members and box by 5 and leaves the original's first member at
    // 10, 10.
    copied.Shift(5, 5);
    EXPECT_EQ(group.Members()[0]->CornerA(), (DesignPoint{10, 10}));
    EXPECT_EQ(copied.Members()[0]->CornerA(), (DesignPoint{15, 15}));
    EXPECT_EQ(copied.Box(), DesignRect(15, 15, 95, 45));
    EXPECT_TRUE(card.Objects().empty());

    CDrawingObject* placed = group.PlaceCopy();
    ASSERT_EQ(card.Objects().size(), 1u);
    EXPECT_EQ(placed, card.TopObject());
    EXPECT_EQ(card.TopObject()->KindCode(), kKindGroup);
}

// Unlike a plain object, whose degenerate box sends nothing, even an empty group sends one update,
// with a margin of 10.
TEST_F(DrawGroupTest, InvalidateAlwaysRepaintsWithMarginTen) {
    CDrawGroupBase empty(&card);
    owner.updates.clear();
    empty.Invalidate(RepaintErase::kErase);
    ASSERT_EQ(owner.updates.size(), 1u);
    EXPECT_EQ(owner.updates[0].area->margin, 10);
}

TEST_F(DrawGroupTest, RightHandleScalesMembersFromTheLeftEdge) {
    CDrawGroupBase wide(&card);
    wide.AddMember(std::make_unique<TestBox>(&card, DesignRect(0, 0, 40, 10)));
    wide.AddMember(std::make_unique<TestBox>(&card, DesignRect(60, 0, 100, 10)));
    wide.RecomputeBox();
    // The box spans x 0 to 100. Dragging the right handle by 50 scales x by 1.5 from x = 0, so 40
    // becomes 60 and 60 to 100 becomes 90 to 150.
    wide.DragHandle(HandleCode::kRight, 50, 0, PointerModifiers{});
    EXPECT_EQ(wide.Members()[0]->Box(), DesignRect(0, 0, 60, 10));
    EXPECT_EQ(wide.Members()[1]->Box(), DesignRect(90, 0, 150, 10));
    EXPECT_EQ(wide.Box(), DesignRect(0, 0, 150, 10));

    wide.DragHandle(HandleCode::kMove, -10, 5, PointerModifiers{});
    EXPECT_EQ(wide.Box(), DesignRect(-10, 5, 140, 15));
}

TEST_F(DrawGroupTest, PrintWarningsAreSummedOverMembers) {
    static_cast<TestBox&>(*group.Members()[0]).printWarnings = 2;
    static_cast<TestBox&>(*group.Members()[1]).printWarnings = 1;
    QString warnings;
    EXPECT_EQ(group.CheckPrintQuality(warnings), 3);
    EXPECT_EQ(warnings.count(QStringLiteral("warning")), 3);
}

} // namespace
