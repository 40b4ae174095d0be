// Alignment, distribution, equal size and their enabling rules on a card,
// without a window.
#include "support/recording_owner.h"

#include "editing/arrange/arrange_commands.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/command_target.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"
#include "render/context/card_renderer.h"
#include "support/command_id_printing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Drawing objects on a card whose RecordingOwner notes when the card is modified.
class ArrangeTest : public ::testing::Test {
protected:
    // Selecting adds to the selection, so the object added last becomes the reference that
    // alignment and sizing follow.
    CDrawingObject& AddRectangle(const DesignRect& box, bool select = true) {
        auto rectangle = std::make_unique<CDrawSquare>(&card, kKindRectangle);
        rectangle->SetCornerA(DesignPoint{box.x1, box.y1});
        rectangle->SetCornerB(DesignPoint{box.x2, box.y2});
        // Clears the waiting state for a first point, so the rectangle counts as fully placed.
        rectangle->SetAwaitingFirstPoint(false);
        CDrawingObject* added = card.Add(std::move(rectangle));
        if (select) {
            card.Select(added);
        }
        return *added;
    }
    CDrawText& AddText(DesignPoint anchor) {
        auto text = std::make_unique<CDrawText>(&card);
        text->text = QStringLiteral("名片 Card");
        text->SetCornerA(anchor);
        text->SetAwaitingFirstPoint(false);
        // A reference dynamic_cast throws if Add hands back an object of another type.
        auto& added = dynamic_cast<CDrawText&>(*card.Add(std::move(text)));
        // Drawing measures the text's box and the length its handles scale.
        RenderCardPage(card, 1.0);
        card.Select(&added);
        return added;
    }
    // The box of each object, in the card's object order.
    std::vector<DesignRect> Boxes() const {
        std::vector<DesignRect> boxes;
        for (const auto& object : card.Objects()) {
            boxes.push_back(object->Box());
        }
        return boxes;
    }

    RecordingOwner owner;
    COrvikDoc card{&owner};
};

// For example, AlignLeft moves (0,10)-(50,40) to x1 = 300 and keeps its width, giving
// (300,10)-(350,40). CentreHorizontally puts its centre on 350, giving 325 to 375.
TEST_F(ArrangeTest, AlignmentBringsTheOthersToTheObjectSelectedLast) {
    struct Case {
        CommandId command;
        std::vector<DesignRect> expected;
    };
    // The reference, selected last, is (300, 200)-(400, 260).
    const Case cases[] = {
        {kCommandAlignLeft, {{300, 10, 350, 40}, {300, 50, 320, 150}, {300, 200, 400, 260}}},
        {kCommandAlignRight, {{350, 10, 400, 40}, {380, 50, 400, 150}, {300, 200, 400, 260}}},
        {kCommandAlignTop, {{0, 230, 50, 260}, {100, 160, 120, 260}, {300, 200, 400, 260}}},
        {kCommandAlignBottom, {{0, 200, 50, 230}, {100, 200, 120, 300}, {300, 200, 400, 260}}},
        {kCommandCentreHorizontally,
         {{325, 10, 375, 40}, {340, 50, 360, 150}, {300, 200, 400, 260}}},
        {kCommandCentreVertically,
         {{0, 215, 50, 245}, {100, 180, 120, 280}, {300, 200, 400, 260}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A new card for each command, so every case starts from the same three boxes.
        COrvikDoc fresh;
        for (const DesignRect& box :
             {DesignRect(0, 10, 50, 40), DesignRect(100, 50, 120, 150), DesignRect(300, 200, 400, 260)}) {
            auto rectangle = std::make_unique<CDrawSquare>(&fresh, kKindRectangle);
            rectangle->SetCornerA(DesignPoint{box.x1, box.y1});
            rectangle->SetCornerB(DesignPoint{box.x2, box.y2});
            fresh.Select(fresh.Add(std::move(rectangle)));
        }
        ASSERT_TRUE(RunArrangeCommand(fresh, c.command));
        std::vector<DesignRect> boxes;
        for (const auto& object : fresh.Objects()) {
            boxes.push_back(object->Box());
        }
        EXPECT_EQ(boxes, c.expected);
    }
}

// A text's y2 is its top, so aligning tops puts the rectangle's y2 on the text's y2. Its height of
// 40 stays the same.
TEST_F(ArrangeTest, AlignTopPutsARectanglesBottomEdgeOnATextsTopEdge) {
    CDrawingObject& rectangle = AddRectangle(DesignRect(20, 20, 80, 60));
    const CDrawText& text = AddText({200, 150});
    ASSERT_LT(text.CornerB().y, text.CornerA().y) << "a text's y2 is its top edge";
    AlignSelection(card, Alignment::Top);
    EXPECT_DOUBLE_EQ(rectangle.CornerB().y, text.CornerB().y);
    EXPECT_DOUBLE_EQ(rectangle.CornerB().y - rectangle.CornerA().y, 40.0) << "moved, not sized";
}

// Selected left, right, middle, but placed by position: the outer two stay still. The inner x1 is
// 50 + (300 - 0 - 100) / 2 = 150.
TEST_F(ArrangeTest, DistributeSpacesTheMiddleObjectsEvenly) {
    CDrawingObject& left = AddRectangle(DesignRect(0, 0, 50, 20));
    CDrawingObject& right = AddRectangle(DesignRect(300, 40, 350, 60));
    CDrawingObject& middle = AddRectangle(DesignRect(100, 80, 150, 100));
    DistributeSelection(card, Axis::Horizontal);
    EXPECT_EQ(left.Box(), DesignRect(0, 0, 50, 20));
    EXPECT_EQ(middle.Box(), DesignRect(150, 80, 200, 100)) << "gap (300 - 0 - 100) / 2 = 100";
    EXPECT_EQ(right.Box(), DesignRect(300, 40, 350, 60));
}

// Each text's height is negative because y2 lies above y1. The first and last texts keep their
// anchors.
TEST_F(ArrangeTest, DistributeVerticallyMeasuresTextsFromTopToTheNextBottom) {
    const CDrawText& first = AddText({10, 50});
    const CDrawText& second = AddText({10, 60});
    const CDrawText& third = AddText({10, 200});
    const double height = first.CornerB().y - first.CornerA().y;
    ASSERT_LT(height, 0.0);
    DistributeSelection(card, Axis::Vertical);
    // Sorted by y1 (the bottom), gap = (200 - 50 - 2 * height) / 2.
    const double gap = (200.0 - 50.0 - 2 * height) / 2;
    EXPECT_DOUBLE_EQ(first.CornerA().y, 50.0);
    EXPECT_DOUBLE_EQ(second.CornerA().y, 50.0 + height + gap);
    EXPECT_DOUBLE_EQ(third.CornerA().y, 200.0);
}

// With only two objects there is no middle object to move.
TEST_F(ArrangeTest, DistributeWithTwoObjectsMovesNothing) {
    AddRectangle(DesignRect(0, 0, 50, 20));
    AddRectangle(DesignRect(310, 40, 330, 60));
    const std::vector<DesignRect> before = Boxes();
    DistributeSelection(card, Axis::Horizontal);
    EXPECT_EQ(Boxes(), before);
}

// The two boxes tie at x1 = 0, and the one selected first stays there. With the wide box first,
// narrow x1 = 50 + 65 = 115. With the narrow box first, wide x1 = 20 + 65 = 85.
TEST_F(ArrangeTest, EqualNearEdgesKeepTheSelectionOrder) {
    struct Case {
        const char* label;
        bool wideFirst;
        double wideX1;
        double narrowX1;
    };
    // Both at x1 = 0, widths 50 and 20, the last at 200: gap (200 - 70) / 2.
    const Case cases[] = {
        {"wide selected first", true, 0.0, 115.0},
        {"narrow selected first", false, 85.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        COrvikDoc fresh;
        auto add = [&fresh](DesignRect box) {
            auto rectangle = std::make_unique<CDrawSquare>(&fresh, kKindRectangle);
            rectangle->SetCornerA(DesignPoint{box.x1, box.y1});
            rectangle->SetCornerB(DesignPoint{box.x2, box.y2});
            return fresh.Add(std::move(rectangle));
        };
        CDrawingObject* wide = add(DesignRect(0, 0, 50, 10));
        CDrawingObject* narrow = add(DesignRect(0, 20, 20, 30));
        CDrawingObject* last = add(DesignRect(200, 40, 210, 50));
        fresh.Select(c.wideFirst ? wide : narrow);
        fresh.Select(c.wideFirst ? narrow : wide);
        fresh.Select(last);
        DistributeSelection(fresh, Axis::Horizontal);
        EXPECT_DOUBLE_EQ(wide->CornerA().x, c.wideX1);
        EXPECT_DOUBLE_EQ(narrow->CornerA().x, c.narrowX1);
        EXPECT_DOUBLE_EQ(last->CornerA().x, 200.0);
    }
}

// The reference, selected last, is 100 by 60. The sized box keeps corner A at (10,10), so matching
// the width gives (10,10)-(110,30).
TEST_F(ArrangeTest, EqualSizeKeepsEachCornerA) {
    struct Case {
        SameSize size;
        DesignRect expected;
    };
    const Case cases[] = {
        {SameSize::Width, DesignRect(10, 10, 110, 30)},
        {SameSize::Height, DesignRect(10, 10, 40, 70)},
        {SameSize::WidthAndHeight, DesignRect(10, 10, 110, 70)},
    };
    for (const Case& c : cases) {
        COrvikDoc fresh;
        auto other = std::make_unique<CDrawSquare>(&fresh, kKindRectangle);
        other->SetCornerA(DesignPoint{10, 10});
        other->SetCornerB(DesignPoint{40, 30});
        CDrawingObject* sized = fresh.Add(std::move(other));
        auto reference = std::make_unique<CDrawSquare>(&fresh, kKindRectangle);
        reference->SetCornerA(DesignPoint{200, 200});
        reference->SetCornerB(DesignPoint{300, 260});
        fresh.Select(sized);
        fresh.Select(fresh.Add(std::move(reference)));
        SizeSelectionLikeReference(fresh, c.size);
        EXPECT_EQ(sized->Box(), c.expected);
    }
}

// A text is widened through its font. It gets a font entry of its own with a larger lfWidth and
// the same lfHeight.
TEST_F(ArrangeTest, SameWidthChangesATextsFontSize) {
    CDrawText& text = AddText({20, 100});
    const int fontBefore = text.fontIndex;
    const double widthBefore = text.CornerB().x - text.CornerA().x;
    const LOGFONTW before = card.options.fonts.Get(fontBefore).font;
    AddRectangle(DesignRect(0, 0, widthBefore * 2, 20));
    SizeSelectionLikeReference(card, SameSize::Width);
    const LOGFONTW after = card.options.fonts.Get(text.fontIndex).font;
    EXPECT_NE(text.fontIndex, fontBefore) << "a font of its own";
    EXPECT_GT(after.lfWidth, before.lfWidth) << "twice as wide a run: wider letters";
    EXPECT_EQ(after.lfHeight, before.lfHeight) << "the height was not asked to change";
}

// Both commands record into the level opened here, so one StepBack undoes the alignment and the
// resizing together.
TEST_F(ArrangeTest, ChangesAreRecordedIntoTheCurrentUndoLevel) {
    AddRectangle(DesignRect(0, 0, 50, 20));
    AddRectangle(DesignRect(100, 100, 150, 150));
    const std::vector<DesignRect> before = Boxes();
    card.StartUndoLevel();
    AlignSelection(card, Alignment::Left);
    SizeSelectionLikeReference(card, SameSize::WidthAndHeight);
    EXPECT_TRUE(owner.modified);
    card.StepBack();
    EXPECT_EQ(Boxes(), before);
}

// Alignment, sizing and grouping need two selected objects, spacing needs three, and stacking
// needs one. Ungroup needs a group to be selected.
TEST_F(ArrangeTest, EnablingRulesFollowTheSelection) {
    struct Case {
        CommandId command;
        int leastSelected;
    };
    const Case cases[] = {
        {kCommandAlignLeft, 2},       {kCommandAlignRight, 2},       {kCommandAlignTop, 2},
        {kCommandAlignBottom, 2},     {kCommandCentreHorizontally, 2}, {kCommandCentreVertically, 2},
        {kCommandSpaceHorizontally, 3}, {kCommandSpaceVertically, 3}, {kCommandSameWidth, 2},
        {kCommandSameHeight, 2},      {kCommandSameSize, 2},         {kCommandBringToFront, 1},
        {kCommandSendToBack, 1},      {kCommandForwardOne, 1},       {kCommandBackwardOne, 1},
        {kCommandGroup, 2},
    };
    std::vector<CDrawingObject*> objects;
    for (int i = 0; i < 3; ++i) {
        // Added unselected, so each pass chooses exactly how many are selected.
        objects.push_back(&AddRectangle(DesignRect(i * 100, 0, i * 100 + 50, 50), false));
    }
    for (int selected = 0; selected <= 3; ++selected) {
        card.DeselectAll();
        for (int i = 0; i < selected; ++i) {
            card.Select(objects[i]);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.command << " with " << selected);
            CommandState state;
            ASSERT_TRUE(UpdateArrangeCommand(card, c.command, state));
            EXPECT_EQ(state.enabled, selected >= c.leastSelected);
        }
        CommandState ungroup;
        ASSERT_TRUE(UpdateArrangeCommand(card, kCommandUngroup, ungroup));
        EXPECT_FALSE(ungroup.enabled) << "no group selected";
    }
    // Grouping the three selected objects leaves one group as the only selection, which enables
    // Ungroup.
    RunArrangeCommand(card, kCommandGroup);
    ASSERT_EQ(card.SoleSelection()->KindCode(), kKindGroup);
    CommandState ungroup;
    ASSERT_TRUE(UpdateArrangeCommand(card, kCommandUngroup, ungroup));
    EXPECT_TRUE(ungroup.enabled);
    CommandState other;
    // A command outside the arrange set is not handled, so the update returns false.
    EXPECT_FALSE(UpdateArrangeCommand(card, kCommandCopy, other));
}

// Bring-to-front puts bottom last in the object list. Backward-one then moves it one step down,
// which with two objects puts it first. Grouping the selection leaves one object, and ungrouping
// gives two again.
TEST_F(ArrangeTest, StackingAndGroupCommandsReachTheCard) {
    CDrawingObject& bottom = AddRectangle(DesignRect(0, 0, 10, 10), false);
    AddRectangle(DesignRect(20, 0, 30, 10), false);
    card.Select(&bottom);
    RunArrangeCommand(card, kCommandBringToFront);
    EXPECT_EQ(card.TopObject(), &bottom);
    RunArrangeCommand(card, kCommandBackwardOne);
    EXPECT_EQ(card.Objects().front().get(), &bottom);
    card.Select(card.TopObject());
    RunArrangeCommand(card, kCommandGroup);
    ASSERT_EQ(card.Objects().size(), 1u);
    RunArrangeCommand(card, kCommandUngroup);
    EXPECT_EQ(card.Objects().size(), 2u);
}

} // namespace
