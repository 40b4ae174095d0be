/*
 * Tests the card's edit tool: picking the object under a point by distance and stacking order,
 * Ctrl keeping a corner drag on the box diagonal, deleting the selection as one undo step,
 * right-click menu requests, the menus' item tables, and the cursor over a multi-selection. A
 * Probe object reports a fixed pick distance and handle and records the drag offset the tool hands
 * it. Each test drives the tool through its pointer and command entry points. It then inspects the
 * Probe, the card, or the RecordingOwner that the card reports modifications and updates to.
 */
#include "support/recording_owner.h"

#include "editing/tools/context_menus.h"
#include "editing/tools/edit_tool.h"
#include "editing/tools/object_pick.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_line.h"
#include "objects/kinds/draw_square.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// An object at a chosen distance from every point, with one handle
// everywhere, that keeps the last handle drag it was given.
class Probe : public CDrawingObject {
public:
    // The default box runs from 100 to 200 across and 100 to 150 down, so it is 100 x 50. The
    // diagonal test relies on this for its slope of 0.5 and for pressing at (200, 150), the
    // bottom-right corner.
    Probe(COrvikDoc* card, double pickDistance, DesignRect box = DesignRect(100, 100, 200, 150))
        : CDrawingObject(card), distance(pickDistance) {
        cornerA = DesignPoint{box.x1, box.y1};
        cornerB = DesignPoint{box.x2, box.y2};
    }
    // Every point gets the same distance, so which probe is picked depends only on the values
    // given, not on where the tool asks.
    double DistanceTo(DesignPoint) const override { return distance; }
    // Until a test sets it, handle stays kNone, so a press on the probe is not on any handle.
    HandleCode HandleAt(DesignPoint) const override { return handle; }
    // Only the offset is kept; the corners never move, so each pointer move is compared with the
    // raw dx and dy the tool computed from the press point.
    void DragHandle(HandleCode, double dx, double dy, PointerModifiers) override {
        dragged = DesignPoint{dx, dy};
    }

    double distance;
    HandleCode handle = HandleCode::kNone;
    DesignPoint dragged{};
};

class EditToolTest : public ::testing::Test {
protected:
    Probe& AddProbe(double distance) {
        // card.Add takes ownership and returns the object, so the reference stays valid while the
        // card keeps it. The cast back to Probe& matches the object just made.
        return dynamic_cast<Probe&>(*card.Add(std::make_unique<Probe>(&card, distance)));
    }
    // The card's current tool must be the edit tool; a dynamic_cast to a reference throws
    // std::bad_cast otherwise.
    CDrawEditItem& Tool() { return dynamic_cast<CDrawEditItem&>(*card.CurrentTool()); }

    RecordingOwner owner;
    // This is declared after owner, so it is built after it. Modification flags and update hints
    // land in owner, which the delete tests read and reset.
    COrvikDoc card{&owner};
};

TEST_F(EditToolTest, PickTakesTheNearestWithinFifteenAndTheTopmostOfEquals) {
    struct Case {
        const char* label;
        double first;
        double second;
        int expected; // index of the picked object, -1 none
    };
    const Case cases[] = {
        {"exactly 15 is near enough", 15.0, 100.0, 0},
        {"15.01 is too far", 15.01, 100.0, -1},
        {"the nearer wins", 3.0, 7.0, 0},
        {"a tie goes to the one on top", 5.0, 5.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own card, so objects from earlier cases never compete in the pick.
        COrvikDoc fresh;
        fresh.Add(std::make_unique<Probe>(&fresh, c.first));
        fresh.Add(std::make_unique<Probe>(&fresh, c.second));
        // Objects() keeps the order of Add, so index 1 is the one added last, which is on top.
        CDrawingObject* expected = c.expected < 0 ? nullptr : fresh.Objects()[c.expected].get();
        EXPECT_EQ(ObjectUnderPoint(fresh, DesignPoint{0, 0}), expected);
    }
}

TEST_F(EditToolTest, ControlKeepsACornerDragOnTheDiagonal) {
    struct Case {
        HandleCode handle;
        DesignPoint move;
        DesignPoint expected;
    };
    // A 100 x 50 box: the diagonal's slope is 0.5.
    const Case cases[] = {
        {HandleCode::kBottomRight, {30, 5}, {30, 15}},
        {HandleCode::kBottomRight, {5, 30}, {60, 30}},
        {HandleCode::kTopRight, {30, 5}, {30, -15}},
        {HandleCode::kRight, {30, 5}, {30, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.handle));
        // Earlier probes stay on the card; DeselectAll followed by Select makes this one the only
        // selection, so the drag goes to it.
        Probe& probe = AddProbe(0.0);
        card.DeselectAll();
        card.Select(&probe);
        probe.handle = c.handle;
        // The press lands on the bottom-right corner of the default box; the handle the tool finds
        // there is whatever the case put into probe.handle.
        Tool().OnLeftDown({200, 150}, {200, 150}, PointerModifiers{});
        // With Ctrl the offset is projected onto the diagonal, and the axis that reaches further
        // along it wins. For (30, 5), x gives 30 against 5 / 0.5 = 10, so dy becomes 30 * 0.5 =
        // 15. For (5, 30), y wins and dx becomes 30 / 0.5 = 60. The top-right diagonal slopes the
        // other way, giving -15. The edge handle kRight is left as moved.
        Tool().OnPointerMove({200 + c.move.x, 150 + c.move.y}, {200 + c.move.x, 150 + c.move.y},
                             PointerModifiers{.control = true});
        EXPECT_EQ(probe.dragged, c.expected);
        // Releasing ends the drag, so the next case starts a new one instead of continuing this
        // one.
        Tool().OnLeftUp({0, 0}, PointerModifiers{});
    }
    Probe& plain = AddProbe(0.0);
    card.DeselectAll();
    card.Select(&plain);
    plain.handle = HandleCode::kBottomRight;
    Tool().OnLeftDown({200, 150}, {200, 150}, PointerModifiers{});
    Tool().OnPointerMove({230, 155}, {230, 155}, PointerModifiers{});
    EXPECT_EQ(plain.dragged, (DesignPoint{30, 5})) << "without Ctrl the drag is free";
}

TEST_F(EditToolTest, DeleteWithoutSelectionDoesNothing) {
    AddProbe(0.0);
    // Snapshot taken after the probe is added, so that adding it does not count against the
    // delete.
    const int levels = card.UndoLevelCount();
    // Clearing the owner's record here means any later flag or update could only come from the
    // delete command.
    owner.modified = false;
    owner.updates.clear();
    Tool().OnContextCommand({0, 0}, kCommandDelete);
    EXPECT_EQ(card.Objects().size(), 1u);
    EXPECT_EQ(card.UndoLevelCount(), levels);
    EXPECT_FALSE(owner.modified);
    EXPECT_TRUE(owner.updates.empty());
}

TEST_F(EditToolTest, DeleteRemovesTheSelectionAsOneUndoableAction) {
    std::vector<CDrawingObject*> boxes;
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(card.Add(std::make_unique<CDrawSquare>(&card, kKindRectangle)));
    }
    card.Select(boxes[0]);
    // Objects 0 and 2 are selected and object 1 is not, so exactly one object must survive.
    card.Select(boxes[2]);
    Tool().OnContextCommand({0, 0}, kCommandDelete);
    ASSERT_EQ(card.Objects().size(), 1u);
    EXPECT_EQ(card.SelectionCount(), 0);
    ASSERT_FALSE(owner.updates.empty());
    // Only the last update is checked: after a delete the card asks for a full repaint.
    EXPECT_EQ(owner.updates.back().hint, kHintRepaintAll);
    // A single StepBack brings both objects back, which shows the deletion was recorded as one
    // undo level.
    card.StepBack();
    EXPECT_EQ(card.Objects().size(), 3u);
}

TEST_F(EditToolTest, RightClickAsksForTheMenuOfTheSelection) {
    // A horizontal line from (10, 10) to (110, 10).
    auto line = std::make_unique<CDrawLine>(&card, kKindLine);
    line->SetCornerA(DesignPoint{10, 10});
    line->SetCornerB(DesignPoint{110, 10});
    card.Add(std::move(line));
    // The point (60, 11) is one unit from the middle of the line, well within the 15-unit pick
    // distance. The right press therefore selects the line and reports the event handled.
    EXPECT_TRUE(Tool().OnRightDown({60, 11}, {60, 11}, PointerModifiers{}));
    EXPECT_EQ(card.SelectionCount(), 1);
    EXPECT_EQ(Tool().TakeRequestedMenu(), kLineContextMenu);
    // TakeRequestedMenu clears the request, so a second call returns the empty MenuId.
    EXPECT_EQ(Tool().TakeRequestedMenu(), MenuId{}) << "asked once";

    // Nothing lies near (500, 500), so the right press clears the selection and asks for the
    // general menu.
    EXPECT_TRUE(Tool().OnRightDown({500, 500}, {500, 500}, PointerModifiers{}));
    EXPECT_EQ(card.SelectionCount(), 0);
    EXPECT_EQ(Tool().TakeRequestedMenu(), kGeneralContextMenu);
}

TEST_F(EditToolTest, MenusHoldTheirItems) {
    const std::vector<ContextMenuItem>& line = ContextMenuItems(kLineContextMenu);
    // This guards the later indexing up to item 4.
    ASSERT_GE(line.size(), 5u);
    EXPECT_EQ(line[0].commandId, kCommandMakeHorizontal);
    EXPECT_EQ(line[0].text, QStringLiteral("使水平"));
    EXPECT_EQ(line[3].text, QStringLiteral("恢复"));
    EXPECT_EQ(line[4].text, QStringLiteral("Z顺序"));
    // Item 4 is a submenu that holds four entries of its own.
    EXPECT_EQ(line[4].items.size(), 4u);
    const std::vector<ContextMenuItem>& general = ContextMenuItems(kGeneralContextMenu);
    EXPECT_EQ(general[0].text, QStringLiteral("取消编组"));
    EXPECT_EQ(general[3].text, QStringLiteral("重做"));
    EXPECT_EQ(general.back().commandId, kCommandZoomOut);
    EXPECT_EQ(ContextMenuItems(kPolygonContextMenu)[0].text, QStringLiteral("添加处理"));
}

TEST_F(EditToolTest, SeveralSelectedShowTheMoveCursorNearOne) {
    // near sits exactly at the 15-unit limit, while far at 40 is beyond it.
    Probe& near = AddProbe(15.0);
    Probe& far = AddProbe(40.0);
    card.Select(&far);
    EXPECT_EQ(Tool().ToolCursorAt({0, 0}), HandleCode::kNone) << "one object: its own cursor";
    card.Select(&near);
    // With two objects selected, one within 15 units is enough for the move cursor.
    EXPECT_EQ(Tool().ToolCursorAt({0, 0}), HandleCode::kMove);
    card.Deselect(&near);
    // Swapping near for a probe at 15.01 leaves two selected but none close enough, so no move
    // cursor is shown.
    card.Select(&AddProbe(15.01));
    EXPECT_EQ(Tool().ToolCursorAt({0, 0}), HandleCode::kNone);
}

} // namespace
