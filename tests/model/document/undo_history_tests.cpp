/*
 * Tests the card document's undo history. Drawing, dragging, grouping and deleting each open a
 * level that StepBack undoes and StepForward redoes. A new action after an undo drops the levels
 * ahead of it. Stepping also clears any selection or pointed object that refers to an object the
 * step destroys.
 */
#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "support/recording_owner.h"
#include "test_box.h"

#include <gtest/gtest.h>

namespace {

class UndoHistoryTest : public ::testing::Test {
protected:
    // Draws a box the way a placing tool does: two clicks.
    CDrawingObject* DrawBox(DesignPoint from, DesignPoint to, const QString& name) {
        // The tool is a local that dies on return, so the drawn object is taken from the top of
        // the card rather than from the tool.
        TestBox tool(&card, DesignRect());
        tool.SetName(name);
        tool.SetAwaitingFirstPoint(true);
        tool.OnLeftDown(from, from, PointerModifiers{});
        tool.OnLeftDown(to, to, PointerModifiers{});
        return card.TopObject();
    }

    // What the edit tool does for a click and drag of one object.
    void DragObject(CDrawingObject* object, double dx, double dy) {
        // The level is opened first, and RecordChange runs before MoveSelection, so the level
        // holds the position from before the move. The object is left selected, so later Select
        // calls add to the selection.
        card.StartUndoLevel();
        card.Select(object);
        card.RecordChange(object);
        card.MoveSelection(dx, dy);
    }

    QString Names() const {
        QString names;
        for (const auto& object : card.Objects()) {
            names += object->Name();
        }
        return names;
    }

    RecordingOwner owner;
    COrvikDoc card{&owner};
};

TEST_F(UndoHistoryTest, DrawThenMoveUndoesAndRedoesBothActions) {
    CDrawingObject* box = DrawBox({10, 10}, {50, 30}, QStringLiteral("r"));
    DragObject(box, 100, 5);
    // One base level, plus one for the draw and one for the drag, gives 3.
    EXPECT_EQ(card.UndoLevelCount(), 3);

    card.StepBack();
    ASSERT_EQ(card.Objects().size(), 1u);
    EXPECT_EQ(card.TopObject()->CornerA(), (DesignPoint{10, 10}));
    EXPECT_EQ(card.TopObject()->CornerB(), (DesignPoint{50, 30}));
    card.StepBack();
    EXPECT_TRUE(card.Objects().empty());
    EXPECT_EQ(card.UndoLevelIndex(), 0);

    // StepForward returns false when it reaches the last level, yet it still redoes the drag. The
    // corners are then 10+100, 10+5 = (110, 15) and 50+100, 30+5 = (150, 35).
    EXPECT_TRUE(card.StepForward());
    ASSERT_EQ(card.Objects().size(), 1u);
    EXPECT_EQ(card.TopObject()->CornerA(), (DesignPoint{10, 10}));
    EXPECT_FALSE(card.StepForward());
    ASSERT_EQ(card.Objects().size(), 1u);
    EXPECT_EQ(card.TopObject()->CornerA(), (DesignPoint{110, 15}));
    EXPECT_EQ(card.TopObject()->CornerB(), (DesignPoint{150, 35}));
    EXPECT_FALSE(card.CanStepForward());
    EXPECT_FALSE(card.StepForward());
    EXPECT_EQ(card.Objects().size(), 1u);
}

TEST_F(UndoHistoryTest, NewActionAfterUndoDiscardsRedo) {
    DrawBox({0, 0}, {10, 10}, QStringLiteral("a"));
    DrawBox({20, 0}, {30, 10}, QStringLiteral("b"));
    DrawBox({40, 0}, {50, 10}, QStringLiteral("c"));
    // Two steps back remove c, then b. Drawing d afterwards drops the redo levels of b and c, so
    // only the levels of a and d remain to undo.
    card.StepBack();
    card.StepBack();
    EXPECT_EQ(Names(), QStringLiteral("a"));
    EXPECT_TRUE(card.CanStepForward());

    DrawBox({60, 0}, {70, 10}, QStringLiteral("d"));
    EXPECT_FALSE(card.CanStepForward());
    EXPECT_FALSE(card.StepForward());
    EXPECT_EQ(Names(), QStringLiteral("ad"));
    card.StepBack();
    card.StepBack();
    EXPECT_TRUE(card.Objects().empty());
}

TEST_F(UndoHistoryTest, GroupingIsOneLevelThatUndoesToTheOldPositions) {
    DrawBox({0, 0}, {10, 10}, QStringLiteral("a"));
    CDrawingObject* b = DrawBox({20, 0}, {30, 10}, QStringLiteral("b"));
    DrawBox({40, 0}, {50, 10}, QStringLiteral("c"));
    CDrawingObject* d = DrawBox({60, 0}, {70, 10}, QStringLiteral("d"));
    card.Select(b);
    card.Select(d);
    const int levelBefore = card.UndoLevelIndex();
    // Grouping b and d takes one level and leaves a, c and the group on top: three objects.
    // Undoing it puts b back at index 1 with its old corner and clears the selection.
    card.StartUndoLevel();
    card.GroupSelection();
    EXPECT_EQ(card.UndoLevelIndex(), levelBefore + 1);
    EXPECT_EQ(Names(), QStringLiteral("ac"));
    ASSERT_EQ(card.Objects().size(), 3u);

    card.StepBack();
    EXPECT_EQ(Names(), QStringLiteral("abcd"));
    EXPECT_EQ(card.Objects()[1]->CornerA(), (DesignPoint{20, 0}));
    EXPECT_EQ(card.SelectionCount(), 0);

    card.StepForward();
    ASSERT_EQ(card.Objects().size(), 3u);
    EXPECT_EQ(card.TopObject()->KindCode(), kKindGroup);
}

TEST_F(UndoHistoryTest, UndoAtLevelZeroDoesNothing) {
    // Add outside StartUndoLevel opens no level, so StepBack at index 0 changes nothing and does
    // not mark the owner modified.
    card.Add(std::make_unique<TestBox>(&card, DesignRect(0, 0, 5, 5)));
    EXPECT_EQ(card.UndoLevelCount(), 1);
    EXPECT_EQ(card.UndoLevelIndex(), 0);
    owner.modified = false;
    card.StepBack();
    EXPECT_EQ(card.Objects().size(), 1u);
    EXPECT_FALSE(owner.modified);
    EXPECT_FALSE(card.CanStepForward());
}

TEST_F(UndoHistoryTest, DeletionUndoRestoresAtTheOldPosition) {
    DrawBox({0, 0}, {10, 10}, QStringLiteral("a"));
    CDrawingObject* b = DrawBox({20, 0}, {30, 10}, QStringLiteral("b"));
    DrawBox({40, 0}, {50, 10}, QStringLiteral("c"));
    // Undoing the deletion reinserts b between a and c, not at the end.
    card.StartUndoLevel();
    card.Delete(b);
    EXPECT_EQ(Names(), QStringLiteral("ac"));
    card.StepBack();
    EXPECT_EQ(Names(), QStringLiteral("abc"));
    card.StepForward();
    EXPECT_EQ(Names(), QStringLiteral("ac"));
}

TEST_F(UndoHistoryTest, SelectionMoveRecordsThePositionBeforeTheMove) {
    CDrawingObject* box = DrawBox({0, 0}, {10, 10}, QStringLiteral("a"));
    card.Select(box);
    // The move happens outside any level. The level opened after it records the offset back, (-30,
    // 0), so StepBack returns the corner from (30, 0) to (0, 0).
    card.MoveSelection(30, 0);
    card.StartUndoLevel();
    card.RecordSelectionMove(-30, 0);
    card.StepBack();
    EXPECT_EQ(card.TopObject()->CornerA(), (DesignPoint{0, 0}));
}

TEST_F(UndoHistoryTest, NoSelectionOrPointedObjectSurvivesTheObjectsAStepDestroys) {
    CDrawingObject* a = DrawBox({0, 0}, {10, 10}, QStringLiteral("a"));
    CDrawingObject* b = DrawBox({20, 0}, {30, 10}, QStringLiteral("b"));
    DragObject(a, 5, 5);
    card.Select(b);
    card.SetPointedObject(a);
    // a is still selected from DragObject, so the count is 2.
    ASSERT_EQ(card.SelectionCount(), 2);

    // a is replaced by its earlier copy; b stays.
    card.StepBack();
    EXPECT_EQ(card.PointedObject(), nullptr);
    ASSERT_EQ(card.SelectionCount(), 1);
    EXPECT_EQ(card.SoleSelection(), b);

    // Level of b's addition: b is destroyed.
    card.SetPointedObject(b);
    card.StepBack();
    EXPECT_EQ(card.PointedObject(), nullptr);
    EXPECT_EQ(card.SelectionCount(), 0);
    // Touches every selected object; would read freed memory if one were left.
    card.DeselectAll();
    card.MoveSelection(1, 1);

    card.StepForward();
    // b is selected again, then the steps go forward to the drag and back to the level of a alone.
    // The last step destroys b, and its selection must go with it.
    card.Select(card.TopObject());
    card.StepForward();
    card.StepBack();
    card.StepBack();
    EXPECT_EQ(card.SelectionCount(), 0);
    card.MoveSelection(1, 1);
}

} // namespace
