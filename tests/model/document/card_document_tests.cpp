/*
 * Tests COrvikDoc, a single card of a design: selection order, z-order steps, grouping, deletion,
 * duplication, selection by area, repaint hints, undo levels, print warnings and the edit tool.
 * The fixture attaches the card to a RecordingOwner, which records the modified flag and every
 * update the card sends. Boxes are TestBox objects named with digits, so Order() spells the
 * stacking from bottom to top, for example "01234". Most tests start from AddFive and compare
 * Order() or the recorded updates with exact expected values.
 */
#include "base/services/process_hooks.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/draw_group.h"
#include "model/document/edit_item.h"
#include "model/document/kind_codes.h"
#include "support/recording_owner.h"
#include "test_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class CardDocumentTest : public ::testing::Test {
protected:
    // Casts back to TestBox because Add returns the stored object as its base type; the name is
    // set after the object is added.
    TestBox* AddBox(DesignRect box, const QString& name = QString(), ObjectKind kind = kKindRectangle) {
        auto* added = static_cast<TestBox*>(card.Add(std::make_unique<TestBox>(&card, box, kind)));
        added->SetName(name);
        return added;
    }

    // Five boxes "0".."4", bottom first.
    std::vector<CDrawingObject*> AddFive() {
        std::vector<CDrawingObject*> added;
        for (int i = 0; i < 5; ++i) {
            // Box i spans x from i*10 to i*10+5, so box 1 is 10..15 and box 3 is 30..35.
            added.push_back(AddBox(DesignRect(i * 10, 0, i * 10 + 5, 5), QString::number(i)));
        }
        return added;
    }

    // Concatenates the names in the card's object order, bottom first.
    QString Order() const {
        QString order;
        for (const auto& object : card.Objects()) {
            order += object->Name();
        }
        return order;
    }

    RecordingOwner owner;
    // Declared after owner, so the owner exists when the card is built and is still alive when the
    // card is destroyed.
    COrvikDoc card{&owner};
};

TEST_F(CardDocumentTest, StartsWithTheEditToolAndDefaults) {
    ASSERT_NE(card.CurrentTool(), nullptr);
    EXPECT_EQ(card.CurrentTool()->KindCode(), kKindEditTool);
    EXPECT_EQ(card.CurrentTool()->ToolCommandId(), kCommandEditTool);
    EXPECT_EQ(card.UndoLevelIndex(), 0);
    EXPECT_EQ(card.UndoLevelCount(), 0);
    EXPECT_EQ(card.GetTag(), QStringLiteral("Corvessa"));
    EXPECT_DOUBLE_EQ(card.transform.scale, 1.0);
    EXPECT_EQ(card.transform.origin, DesignPoint{});
    EXPECT_EQ(card.details.revision, QStringLiteral("1.0"));
    EXPECT_EQ(card.details.docNumber, QStringLiteral("2"));
    EXPECT_EQ(card.details.sheets, QStringLiteral("1"));
    // Checks two of the built-in drawing colours by index.
    EXPECT_EQ(card.options.drawingColours.at(1), ScreenColour(0xFF0000u));
    EXPECT_EQ(card.options.drawingColours.at(9), ScreenColour(0xFFFFFFu));
    EXPECT_FALSE(owner.modified);
}

TEST_F(CardDocumentTest, ReselectingMovesToTheEndAndSoleSelectionNeedsExactlyOne) {
    const auto boxes = AddFive();
    EXPECT_EQ(card.SoleSelection(), nullptr);
    // Select appends to the selection; selecting an object that is already selected moves it to
    // the end of the list instead of adding it twice.
    card.Select(boxes[1]);
    EXPECT_TRUE(card.HasSoleSelection());
    EXPECT_EQ(card.SoleSelection(), boxes[1]);
    card.Select(boxes[3]);
    EXPECT_EQ(card.SoleSelection(), nullptr);
    card.Select(boxes[1]);
    EXPECT_EQ(card.Selection(), (std::vector<CDrawingObject*>{boxes[3], boxes[1]}));
    EXPECT_EQ(card.SelectionCount(), 2);
    card.Deselect(boxes[3]);
    // Deselecting an object that is not selected changes nothing.
    card.Deselect(boxes[4]);
    EXPECT_EQ(card.SoleSelection(), boxes[1]);
    card.DeselectAll();
    EXPECT_EQ(card.SelectionCount(), 0);
}

TEST_F(CardDocumentTest, ForwardOneCarriesTheBottomObjectToTheTop) {
    const auto boxes = AddFive();
    card.Select(boxes[0]);
    owner.modified = false;
    // From 01234 with 0 selected, one step forward ends at 12340. The move does not set the
    // owner's modified flag.
    card.ForwardOne();
    EXPECT_EQ(Order(), QStringLiteral("12340"));
    EXPECT_FALSE(owner.modified);
}

TEST_F(CardDocumentTest, ZOrderStepsMoveSelectedObjects) {
    struct Case {
        std::vector<int> selected;
        bool forward;
        const char* expected;
    };
    // Backward swaps each selected object with the one below it, for example 1 and 3 give 10324,
    // and a bottom object stays where it is. Forward moves 2 alone to the top (01342) and leaves
    // an object already on top in place.
    const Case cases[] = {
        {{4}, false, "01243"},    {{2}, false, "02134"}, {{0}, false, "01234"},
        {{1, 3}, false, "10324"}, {{2}, true, "01342"},  {{4}, true, "01234"},
        {{1, 2}, true, "01342"},
    };
    for (const Case& c : cases) {
        // A fresh card for each case, so one case's reordering does not carry into the next.
        COrvikDoc fresh(&owner);
        std::vector<CDrawingObject*> boxes;
        for (int i = 0; i < 5; ++i) {
            boxes.push_back(fresh.Add(std::make_unique<TestBox>(&fresh, DesignRect(0, 0, 1, 1))));
            boxes.back()->SetName(QString::number(i));
        }
        for (int index : c.selected) {
            fresh.Select(boxes[index]);
        }
        c.forward ? fresh.ForwardOne() : fresh.BackwardOne();
        QString order;
        for (const auto& object : fresh.Objects()) {
            order += object->Name();
        }
        EXPECT_EQ(order, QString::fromLatin1(c.expected));
    }
}

TEST_F(CardDocumentTest, BringToFrontAndSendToBackKeepRelativeOrder) {
    const auto boxes = AddFive();
    // Selected in the order 3 then 1, but both moves keep their stacking order, 1 below 3: front
    // gives 02413 and back gives 13024.
    card.Select(boxes[3]);
    card.Select(boxes[1]);
    card.StartUndoLevel();
    card.BringToFront();
    EXPECT_EQ(Order(), QStringLiteral("02413"));
    EXPECT_EQ(card.SelectionCount(), 2);
    card.SendToBack();
    EXPECT_EQ(Order(), QStringLiteral("13024"));
    // Both moves were made after one StartUndoLevel, so a single StepBack undoes both.
    card.StepBack();
    EXPECT_EQ(Order(), QStringLiteral("01234"));
}

TEST_F(CardDocumentTest, GroupingNeedsTwoAndReplacesThemByOneSelectedGroupOnTop) {
    const auto boxes = AddFive();
    card.Select(boxes[1]);
    // Grouping one object does nothing, because a group needs at least two members.
    card.GroupSelection();
    EXPECT_EQ(card.Objects().size(), 5u);

    card.Select(boxes[3]);
    card.GroupSelection();
    ASSERT_EQ(card.Objects().size(), 4u);
    CDrawingObject* group = card.TopObject();
    EXPECT_EQ(group->KindCode(), kKindGroup);
    // The group replaces its members and goes on top. Its corners are the union of box 1 (10..15)
    // and box 3 (30..35): (10,0) to (35,5). Members keep their stacking order.
    EXPECT_EQ(Order(), QStringLiteral("024"));
    EXPECT_EQ(card.SoleSelection(), group);
    EXPECT_EQ(group->CornerA(), (DesignPoint{10, 0}));
    EXPECT_EQ(group->CornerB(), (DesignPoint{35, 5}));
    const auto& members = static_cast<CDrawGroupBase*>(group)->Members();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->Name(), QStringLiteral("1"));
    EXPECT_EQ(members[1]->Name(), QStringLiteral("3"));
}

TEST_F(CardDocumentTest, UngroupingPutsMembersWhereTheGroupWasUnselected) {
    const auto boxes = AddFive();
    card.Select(boxes[1]);
    card.Select(boxes[3]);
    card.GroupSelection();
    card.SendToBack();
    ASSERT_EQ(card.Objects().front()->KindCode(), kKindGroup);
    card.UngroupSelection();
    // The members take the group's place at the bottom, and the selection ends empty.
    EXPECT_EQ(Order(), QStringLiteral("13024"));
    EXPECT_EQ(card.SelectionCount(), 0);

    card.Select(card.Objects().front().get());
    // The bottom object is now box 1, not a group, so ungrouping it changes nothing.
    card.UngroupSelection();
    EXPECT_EQ(Order(), QStringLiteral("13024"));
}

TEST_F(CardDocumentTest, SelectInAreaSelectsWhatItTouchesButNeverRulers) {
    AddBox(DesignRect(0, 0, 10, 10), QStringLiteral("inside"));
    AddBox(DesignRect(20, 0, 30, 10), QStringLiteral("edge"));
    AddBox(DesignRect(40, 0, 50, 10), QStringLiteral("outside"));
    TestBox* ruler = AddBox(DesignRect(5, -100, 5, 100), QStringLiteral("ruler"), kKindRuler);
    ruler->guideRuler = true;
    // Objects()[2] is "outside"; selecting by area drops it, because the area replaces the
    // selection.
    card.Select(card.Objects()[2].get());

    // The area is given with reversed corners and still covers 0..20 by 0..10. "edge" only touches
    // x = 20 and is selected; the ruler crosses the area but is skipped because it is a guide
    // ruler.
    card.SelectInArea(DesignRect(20, 10, 0, 0));
    ASSERT_EQ(card.SelectionCount(), 2);
    EXPECT_EQ(card.Selection()[0]->Name(), QStringLiteral("inside"));
    EXPECT_EQ(card.Selection()[1]->Name(), QStringLiteral("edge"));
    EXPECT_FALSE(card.IsSelected(ruler));
}

TEST_F(CardDocumentTest, DeleteSelectionRemovesSelectedAndThePointedObject) {
    const auto boxes = AddFive();
    card.Select(boxes[4]);
    card.Select(boxes[0]);
    card.SetPointedObject(boxes[0]);
    card.StartUndoLevel();
    // Deletes 4 and 0, leaving 123. The pointed object was among them, so it is cleared too.
    card.DeleteSelection();
    EXPECT_EQ(Order(), QStringLiteral("123"));
    EXPECT_EQ(card.SelectionCount(), 0);
    EXPECT_EQ(card.PointedObject(), nullptr);
    // With nothing selected, a second delete removes nothing.
    card.DeleteSelection();
    EXPECT_EQ(card.Objects().size(), 3u);

    TestBox stranger(&card, DesignRect(0, 0, 1, 1));
    // An object that does not belong to the card is ignored by Delete.
    card.Delete(&stranger);
    EXPECT_EQ(card.Objects().size(), 3u);
    card.Delete(boxes[2]);
    EXPECT_EQ(Order(), QStringLiteral("13"));
}

TEST_F(CardDocumentTest, DuplicateSelectionSelectsTheCopiesOnTop) {
    const auto boxes = AddFive();
    card.Select(boxes[3]);
    card.Select(boxes[1]);
    card.DuplicateSelection();
    // The copies are stacked on top in selection order (3, then 1), not in stacking order, and
    // they become the new selection.
    EXPECT_EQ(Order(), QStringLiteral("0123431"));
    ASSERT_EQ(card.SelectionCount(), 2);
    EXPECT_EQ(card.Selection()[0], card.Objects()[5].get());
    EXPECT_EQ(card.Selection()[1], card.Objects()[6].get());
}

TEST_F(CardDocumentTest, MoveSelectionShiftsOnlySelected) {
    const auto boxes = AddFive();
    card.Select(boxes[2]);
    // Box 2 starts at (20,0) and moves by (3,-4) to (23,-4); unselected boxes keep their corners.
    card.MoveSelection(3, -4);
    EXPECT_EQ(boxes[2]->CornerA(), (DesignPoint{23, -4}));
    EXPECT_EQ(boxes[1]->CornerA(), (DesignPoint{10, 0}));
}

TEST_F(CardDocumentTest, RemoveErrorMarkersDropsThemWithoutRecords) {
    AddBox(DesignRect(0, 0, 1, 1), QStringLiteral("a"));
    AddBox(DesignRect(0, 0, 1, 1), QStringLiteral("x"), kKindErrorMarker);
    AddBox(DesignRect(0, 0, 1, 1), QStringLiteral("b"));
    card.Select(card.Objects()[1].get());
    const int levels = card.UndoLevelCount();
    owner.updates.clear();
    // Removes the marker and the selection that held it, adds no undo level, and ends with a
    // repaint-all update.
    card.RemoveErrorMarkers();
    EXPECT_EQ(Order(), QStringLiteral("ab"));
    EXPECT_EQ(card.SelectionCount(), 0);
    EXPECT_EQ(card.UndoLevelCount(), levels);
    ASSERT_FALSE(owner.updates.empty());
    EXPECT_EQ(owner.updates.back().hint, kHintRepaintAll);
}

TEST_F(CardDocumentTest, MarkTemplateNamesMarksOnlyUnnamedAndUnmarksOnlyTheMarker) {
    AddBox(DesignRect(), QString());
    AddBox(DesignRect(), QStringLiteral("姓名"));
    AddBox(DesignRect(), QStringLiteral("_tmpl"));
    AddBox(DesignRect(), QStringLiteral("_tmplX"));
    // Only the unnamed box is named "_tmpl"; a box that already has a name keeps it.
    card.MarkTemplateNames(true);
    EXPECT_EQ(card.Objects()[0]->Name(), QStringLiteral("_tmpl"));
    EXPECT_EQ(card.Objects()[1]->Name(), QStringLiteral("姓名"));
    // Unmarking clears every name that is exactly "_tmpl", including one set before marking, and
    // leaves "_tmplX" alone.
    card.MarkTemplateNames(false);
    EXPECT_EQ(card.Objects()[0]->Name(), QString());
    EXPECT_EQ(card.Objects()[1]->Name(), QStringLiteral("姓名"));
    EXPECT_EQ(card.Objects()[2]->Name(), QString());
    EXPECT_EQ(card.Objects()[3]->Name(), QStringLiteral("_tmplX"));
}

TEST_F(CardDocumentTest, RepaintAreaSendsHintsOrFourDegenerateEdges) {
    owner.updates.clear();
    // The erase choice selects the hint, and the margin is passed through unchanged.
    card.RepaintArea(DesignRect(1, 2, 30, 40), RepaintErase::kErase, 3);
    card.RepaintArea(DesignRect(1, 2, 30, 40), RepaintErase::kKeep, 0);
    ASSERT_EQ(owner.updates.size(), 2u);
    EXPECT_EQ(owner.updates[0].hint, kHintRepaintAreaErase);
    EXPECT_EQ(owner.updates[0].area->area, DesignRect(1, 2, 30, 40));
    EXPECT_EQ(owner.updates[0].area->margin, 3);
    EXPECT_EQ(owner.updates[1].hint, kHintRepaintAreaNoErase);

    owner.updates.clear();
    card.RepaintArea(DesignRect(1, 2, 30, 40), RepaintErase::kErase, 2, RepaintExtent::kEdgesOnly);
    // Edges only sends four zero-thickness rectangles going round from (x1,y1): top, right,
    // bottom, left, each with the same margin and hint.
    const DesignRect edges[] = {{1, 2, 30, 2}, {30, 2, 30, 40}, {30, 40, 1, 40}, {1, 40, 1, 2}};
    ASSERT_EQ(owner.updates.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(owner.updates[i].hint, kHintRepaintAreaErase);
        EXPECT_EQ(owner.updates[i].area->area, edges[i]);
        EXPECT_EQ(owner.updates[i].area->margin, 2);
    }

    owner.updates.clear();
    card.RefreshAll();
    card.RefreshCursor();
    ASSERT_EQ(owner.updates.size(), 2u);
    EXPECT_EQ(owner.updates[0].hint, kHintRepaintAll);
    // A repaint-all update carries no area.
    EXPECT_FALSE(owner.updates[0].area.has_value());
    EXPECT_EQ(owner.updates[1].hint, kHintRefreshCursor);
}

// Without an owner no updates are sent, and undo still works: deleting the only box and stepping
// back leaves one object.
TEST_F(CardDocumentTest, CardWithoutOwnerRepaintsNothingAndDoesNotFail) {
    COrvikDoc alone;
    auto* box = alone.Add(std::make_unique<TestBox>(&alone, DesignRect(0, 0, 5, 5)));
    alone.Select(box);
    alone.RepaintArea(DesignRect(0, 0, 1, 1), RepaintErase::kErase, 0, RepaintExtent::kEdgesOnly);
    alone.StartUndoLevel();
    alone.DeleteSelection();
    alone.StepBack();
    EXPECT_EQ(alone.Objects().size(), 1u);
}

TEST_F(CardDocumentTest, StatusFormattingFollowsTheUnits) {
    struct Case {
        int units;
        const char* point;
        const char* length;
    };
    // The cases fit 0.2 mm per unit: 127 units are 25.4 mm, or 1.0 inch. Points get a unit suffix
    // and lengths do not, and the third choice prints raw units with one decimal.
    const Case cases[] = {
        {0, "25.0,-2.0mm", "25.4"},
        {1, "1.0,-0.1\"", "1.0"},
        {2, "125.0,-10.0", "127.0"},
    };
    for (const Case& c : cases) {
        card.options.units = c.units;
        EXPECT_EQ(card.FormatPoint(125, -10), QString::fromUtf8(c.point));
        EXPECT_EQ(card.FormatLength(127), QString::fromUtf8(c.length));
    }
}

TEST_F(CardDocumentTest, PrintWarningsAreCollectedUnderTheCardName) {
    card.SetCardName(QStringLiteral("名片1"));
    AddBox(DesignRect(), QStringLiteral("a"))->printWarnings = 1;
    AddBox(DesignRect(), QStringLiteral("b"));
    AddBox(DesignRect(), QStringLiteral("c"))->printWarnings = 2;
    QString warnings = QStringLiteral("前:");
    EXPECT_EQ(card.CollectPrintWarnings(warnings), 3);
    // Existing text is kept. The card name comes once, then each object's warning is repeated as
    // many times as it counts, so 1 + 2 = 3 lines.
    EXPECT_EQ(warnings, QStringLiteral("前:名片1\na warning\nc warning\nc warning\n"));

    COrvikDoc clean(&owner);
    QString none;
    EXPECT_EQ(clean.CollectPrintWarnings(none), 0);
    // A card without warnings returns 0 and does not add its name.
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(CardDocumentTest, SettingAToolOpensAnUndoLevelUnlessItIsTheEditTool) {
    // Any tool other than the edit tool opens an undo level, so the next Add lands at level 1.
    card.SetCurrentTool(std::make_unique<TestBox>(&card, DesignRect()));
    AddBox(DesignRect(0, 0, 1, 1));
    EXPECT_EQ(card.UndoLevelIndex(), 1);
    // Switching to the edit tool opens no new level, so the index stays at 1.
    card.SetCurrentTool(MakeEditTool(card));
    AddBox(DesignRect(0, 0, 1, 1));
    EXPECT_EQ(card.UndoLevelIndex(), 1);
}

TEST_F(CardDocumentTest, ReplacingTheEditToolEmptiesTheSelection) {
    const auto boxes = AddFive();
    card.Select(boxes[0]);
    card.Select(boxes[1]);
    // Replacing the edit tool with a new edit tool empties the selection.
    card.SetCurrentTool(MakeEditTool(card));
    EXPECT_EQ(card.SelectionCount(), 0);
}

TEST_F(CardDocumentTest, PointedObjectRepaintsOldAndNew) {
    const auto boxes = AddFive();
    owner.updates.clear();
    card.SetPointedObject(boxes[1]);
    // Setting the same pointed object again sends no update, so the three updates are the first
    // repaint and then the old and new boxes for the switch to box 2.
    card.SetPointedObject(boxes[1]);
    card.SetPointedObject(boxes[2]);
    EXPECT_EQ(card.PointedObject(), boxes[2]);
    ASSERT_EQ(owner.updates.size(), 3u);
    EXPECT_EQ(owner.updates[1].hint, kHintRepaintAreaNoErase);
    EXPECT_EQ(owner.updates[2].area->area, boxes[2]->Box());
}

TEST_F(CardDocumentTest, EditToolFactoryCanBeReplaced) {
    class MarkedEditTool : public CDrawEditItemBase {
    public:
        using CDrawEditItemBase::CDrawEditItemBase;
        QString KindName() const override { return QStringLiteral("full"); }
    };
    std::unique_ptr<COrvikDoc> withFullTool;
    {
        // The hook is replaced only while this scope lasts, so only the card built inside it gets
        // the marked tool.
        const ScopedHook<EditToolFactory> marked(&ProcessHooks::editTool, [](COrvikDoc& target) {
            return std::make_unique<MarkedEditTool>(&target);
        });
        withFullTool = std::make_unique<COrvikDoc>(&owner);
    }
    EXPECT_EQ(withFullTool->CurrentTool()->KindName(), QStringLiteral("full"));
    const ScopedHook<EditToolFactory> withoutFactory(&ProcessHooks::editTool, nullptr);
    COrvikDoc withDefault(&owner);
    EXPECT_EQ(withDefault.CurrentTool()->KindName(), QStringLiteral("??"));
}

} // namespace

namespace {

TEST(EditToolTest, BandRepaintsItsOutlineOnlyAndSkipsADegenerateBand) {
    RecordingOwner owner;
    COrvikDoc card(&owner);
    CDrawEditItemBase tool(&card);
    tool.SetCornerA(DesignPoint{1, 1});
    // A band only 0.0005 wide sends no repaint at all.
    tool.SetCornerB(DesignPoint{1.0005, 1});
    owner.updates.clear();
    tool.Invalidate(RepaintErase::kErase);
    EXPECT_TRUE(owner.updates.empty());
    tool.SetCornerB(DesignPoint{20, 10});
    tool.Invalidate(RepaintErase::kErase);
    // A proper band repaints only its four edges, each with margin 2, starting with the top edge
    // from (1,1) to (20,1).
    ASSERT_EQ(owner.updates.size(), 4u);
    EXPECT_EQ(owner.updates[0].area->area, DesignRect(1, 1, 20, 1));
    EXPECT_EQ(owner.updates[0].area->margin, 2);
}

TEST(EditToolTest, BecomingCurrentOpensTheSoleSelectedObject) {
    class EditCounting : public TestBox {
    public:
        using TestBox::TestBox;
        // Counts only starts on an existing object, so starts of any other kind do not count.
        void StartEditing(EditStart start) override {
            opened += start == EditStart::kExistingObject ? 1 : 0;
        }
        void StopEditing() override { ++closed; }
        int opened = 0;
        int closed = 0;
    };
    RecordingOwner owner;
    COrvikDoc card(&owner);
    auto* object = static_cast<EditCounting*>(
        card.Add(std::make_unique<EditCounting>(&card, DesignRect(0, 0, 5, 5))));
    card.SetCurrentTool(std::make_unique<TestBox>(&card, DesignRect()));
    card.Select(object);
    // Switching from another tool to the edit tool with one object selected opens that object for
    // editing and leaves the tool busy.
    card.SetCurrentTool(MakeEditTool(card));
    EXPECT_EQ(object->opened, 1);
    EXPECT_FALSE(static_cast<CDrawEditItemBase*>(card.CurrentTool())->IsIdle());
    // A second edit tool closes the open object and empties the selection without opening the
    // object again.
    card.SetCurrentTool(MakeEditTool(card));
    EXPECT_EQ(object->closed, 1);
    EXPECT_EQ(card.SelectionCount(), 0);
    EXPECT_EQ(object->opened, 1);
}

} // namespace
