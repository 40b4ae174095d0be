/*
 * Tests for straight lines and wires: which areas a line asks to repaint, straightening through
 * context commands, end handles, grid snapping while dragging, the element form with style ids
 * translated on reading, cloning, and drawing. Line() replaces the fixture's single line on each
 * call. RepaintedAreas collects the areas the recording owner received. Snapping is off by default
 * so drags move by exactly what they are given.
 */
#include "element_round_trip.h"
#include "support/object_picture.h"
#include "support/recording_owner.h"

#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_line.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class LineTest : public ::testing::Test {
protected:
    // Snapping off by default keeps drags exact; one test turns it on.
    LineTest() { card.grid.snap = false; }

    CDrawLine& Line(DesignPoint start, DesignPoint end, ObjectKind kind = kKindLine) {
        // Assigning here destroys the previous line, so a reference returned by an earlier call
        // must not be used after the next call.
        line = std::make_unique<CDrawLine>(&card, kind);
        line->SetCornerA(start);
        line->SetCornerB(end);
        return *line;
    }
    std::vector<DesignRect> RepaintedAreas() const {
        std::vector<DesignRect> areas;
        for (const auto& update : owner.updates) {
            // Updates that carry no area are skipped.
            if (update.area) {
                areas.push_back(update.area->area);
            }
        }
        return areas;
    }

    RecordingOwner owner;
    COrvikDoc card{&owner};
    std::unique_ptr<CDrawLine> line;
};

// A 300×300 diagonal repaints 15 squares of 20 units along its path, from (0,0)-(20,20) to
// (280,280)-(300,300), rather than its whole box. The margin of 4 is twice the minimum width of 2.
TEST_F(LineTest, DiagonalRepaintsInPiecesNotItsWholeBox) {
    Line({0, 0}, {300, 300}).Invalidate(RepaintErase::kErase);
    const auto areas = RepaintedAreas();
    ASSERT_EQ(areas.size(), 15u);
    EXPECT_EQ(areas.front(), DesignRect(0, 0, 20, 20));
    EXPECT_EQ(areas.back(), DesignRect(280, 280, 300, 300));
    // The default thickness rounds to 0 units; the width is at least 2.
    EXPECT_EQ(owner.updates.front().area->margin, 4);
}

// Of six areas, the last is the line's whole box, which has zero height.
TEST_F(LineTest, AxisParallelLineAlsoRepaintsItsWholeBox) {
    Line({0, 10}, {100, 10}).Invalidate(RepaintErase::kErase);
    const auto areas = RepaintedAreas();
    ASSERT_EQ(areas.size(), 6u);
    EXPECT_EQ(areas.back(), DesignRect(0, 10, 100, 10));
}

// A thickness of 10000 is 1 mm, which is 5 units, so the margin is twice that, 10. A 15×7 line
// needs only one piece.
TEST_F(LineTest, ShortLineIsOnePieceWithTwiceThePenWidthAsMargin) {
    // 1 mm is 5 units.
    card.options.currentLineStyle[kKindLine] = card.options.styles.Add(
        std::make_unique<ListOfStyles>(0, 10000, CmykColour(0xFF000000)), -1);
    Line({0, 0}, {15, 7}).Invalidate(RepaintErase::kErase);
    ASSERT_EQ(owner.updates.size(), 1u);
    EXPECT_EQ(owner.updates.front().area->margin, 10);
}

// The click decides which end stays put; the other end is moved to line up with it.
struct StraightenCase {
    const char* what;
    CommandId command;
    DesignPoint start;
    DesignPoint end;
    DesignPoint click;
    DesignPoint newStart;
    DesignPoint newEnd;
};

// For (0,0)-(100,40), a horizontal command near the start gives (100,0) for the end, and near the
// end gives (0,40) for the start. A line already straight in the other direction is left as it is.
TEST_F(LineTest, MakeHorizontalAndVerticalMoveTheFarEnd) {
    const StraightenCase cases[] = {
        {"horizontal, click near start",
         kCommandMakeHorizontal,
         {0, 0},
         {100, 40},
         {10, 4},
         {0, 0},
         {100, 0}},
        {"horizontal, click near end",
         kCommandMakeHorizontal,
         {0, 0},
         {100, 40},
         {90, 36},
         {0, 40},
         {100, 40}},
        {"vertical, click near start",
         kCommandMakeVertical,
         {0, 0},
         {40, 100},
         {4, 10},
         {0, 0},
         {0, 100}},
        {"vertical, click near end",
         kCommandMakeVertical,
         {0, 0},
         {40, 100},
         {36, 90},
         {40, 0},
         {40, 100}},
        {"horizontal on a vertical line",
         kCommandMakeHorizontal,
         {5, 0},
         {5, 100},
         {5, 10},
         {5, 0},
         {5, 100}},
        {"vertical on a horizontal line",
         kCommandMakeVertical,
         {0, 5},
         {100, 5},
         {10, 5},
         {0, 5},
         {100, 5}},
    };
    for (const StraightenCase& c : cases) {
        SCOPED_TRACE(c.what);
        CDrawLine& l = Line(c.start, c.end);
        l.OnContextCommand(c.click, c.command);
        EXPECT_EQ(l.CornerA(), c.newStart);
        EXPECT_EQ(l.CornerB(), c.newEnd);
    }
}

// Lines from Line() are still awaiting their first point and do get straightened. Once that flag
// is cleared, the command leaves the line alone.
TEST_F(LineTest, StraighteningWaitsUntilTheLineIsDrawn) {
    CDrawLine& l = Line({0, 0}, {100, 40});
    l.SetAwaitingFirstPoint(false);
    l.OnContextCommand({10, 4}, kCommandMakeHorizontal);
    EXPECT_EQ(l.CornerB(), (DesignPoint{100, 40}));
}

// Handle 1 is picked within about 2 units of the start and handle 2 near the end. At the middle no
// handle is picked, but the cursor is kMove. Near an end the cursor is kInside, and 3 units off
// the line there is none.
TEST_F(LineTest, EndHandlesAndCursors) {
    CDrawLine& l = Line({0, 0}, {100, 0});
    EXPECT_EQ(l.HandleAt({1.5, -2}), HandleCode{1});
    EXPECT_EQ(l.HandleAt({98, 2}), HandleCode{2});
    EXPECT_EQ(l.HandleAt({50, 0}), HandleCode::kNone);
    EXPECT_EQ(l.EditCursorAt({100, 1}), HandleCode::kInside);
    EXPECT_EQ(l.EditCursorAt({50, 0}), HandleCode::kMove);
    EXPECT_EQ(l.EditCursorAt({50, 3}), HandleCode::kNone);
    EXPECT_DOUBLE_EQ(l.DistanceTo({50, 3}), 3.0);
}

// Without snapping the end moves by exactly (12.4, 3.2). With a 5-unit grid, the start moved by
// (7.6, 2.4) lands on (10, 0). A drag of 0.0005 leaves the end unchanged.
TEST_F(LineTest, DraggingAnEndSnapsToTheGridWhenSnappingIsOn) {
    CDrawLine& l = Line({0, 0}, {100, 0});
    l.DragHandle(HandleCode{2}, 12.4, 3.2, PointerModifiers{});
    EXPECT_EQ(l.CornerB(), (DesignPoint{112.4, 3.2}));
    card.grid.snap = true; // 5-unit grid
    l.DragHandle(HandleCode{1}, 7.6, 2.4, PointerModifiers{});
    EXPECT_EQ(l.CornerA(), (DesignPoint{10, 0}));
    l.DragHandle(HandleCode{2}, 0.0005, 0.0005, PointerModifiers{});
    EXPECT_EQ(l.CornerB(), (DesignPoint{112.4, 3.2}));
}

// (10,20)-(60,-5) is written as a='2,4' b='12,-1', a fifth of design units, with the card's own
// style index.
TEST_F(LineTest, ElementRoundTripTranslatesTheStyle) {
    const int style = card.options.styles.Add(
        std::make_unique<ListOfStyles>(1, 1000, CmykColour(0xFF00FF00)), -1);
    CDrawLine& l = Line({10, 20}, {60, -5});
    l.SetName(QStringLiteral("线"));
    l.lineStyle = static_cast<std::uint16_t>(style);
    const QByteArray bytes = ElementBytes(l);
    EXPECT_TRUE(bytes.contains("<LINE name='线' style='" + QByteArray::number(style) +
                               "' a='2,4' b='12,-1'"));

    // The file's id 9 is the card's entry of the same style.
    card.options.styles.ResetLoadIds();
    // After ResetLoadIds, adding an identical style under file id 9 returns the existing index, so
    // style='9' in the file reads back as the card's style.
    const int claimed =
        card.options.styles.Add(std::make_unique<ListOfStyles>(1, 1000, CmykColour(0xFF00FF00)), 9);
    EXPECT_EQ(claimed, style);
    QByteArray fileBytes = bytes;
    fileBytes.replace("style='" + QByteArray::number(style) + "'", "style='9'");
    CDrawLine read(&card, kKindLine);
    EXPECT_EQ(ReadFirstElement(read, fileBytes), "LINE");
    EXPECT_EQ(read.lineStyle, style);
    EXPECT_EQ(read.CornerA(), l.CornerA());
    EXPECT_EQ(read.CornerB(), l.CornerB());
    // A line that was read is still awaiting its first point, and writing it gives back the
    // original bytes.
    EXPECT_TRUE(read.AwaitingFirstPoint());
    EXPECT_EQ(ElementBytes(read), bytes);
}

// A wire with no style writes no style attribute, and reading it back sets noStyle.
TEST_F(LineTest, WireWithoutStyleKeepsItsDrawingColour) {
    CDrawLine& wire = Line({0, 0}, {10, 0}, kKindWire);
    const QByteArray bytes = ElementBytes(wire);
    EXPECT_TRUE(bytes.contains("<WIRE name='' a="));
    EXPECT_FALSE(bytes.contains("style="));
    CDrawLine read(&card, kKindWire);
    ReadFirstElement(read, bytes);
    EXPECT_TRUE(read.noStyle);
    EXPECT_EQ(read.KindName(), "Wire");
    EXPECT_EQ(read.ToolCommandId(), kCommandWireTool);
}

// The clone is awaiting its first point and not editing, with the same geometry; the original
// keeps its flags.
TEST_F(LineTest, CloneLeavesTheCopyAtRest) {
    CDrawLine& l = Line({0, 0}, {30, 40});
    l.SetAwaitingFirstPoint(false);
    l.editing = true;
    const auto copy = l.Clone();
    auto& copied = dynamic_cast<CDrawLine&>(*copy);
    EXPECT_TRUE(copied.AwaitingFirstPoint());
    EXPECT_FALSE(copied.editing);
    EXPECT_EQ(copied.CornerB(), l.CornerB());
    EXPECT_FALSE(l.AwaitingFirstPoint());
    EXPECT_TRUE(l.editing);
}

// On the diagonal from (10,10) to (90,90), pixel (50,50) is dark, while (50,60) and (95,95) past
// the end are white.
TEST_F(LineTest, DrawsTheSegmentAndMarksItsEnds) {
    CDrawLine& l = Line({10, 10}, {90, 90});
    QImage picture = PictureOf(l);
    EXPECT_TRUE(IsDark(picture, 50, 50));
    EXPECT_TRUE(IsWhite(picture, 50, 60));
    EXPECT_TRUE(IsWhite(picture, 95, 95));

    // Drawn again with the last argument true, 4×4 squares mark both ends.
    picture = PictureOf(l, 120, 120, true);
    // Squares of 4 x 4 pixels: 8..11 around the start, 88..91 around the end.
    EXPECT_TRUE(IsDark(picture, 11, 8)) << "square around the start";
    EXPECT_TRUE(IsWhite(picture, 12, 8)) << "right of the start square";
    EXPECT_TRUE(IsDark(picture, 88, 91)) << "square around the end";
    EXPECT_TRUE(IsWhite(picture, 88, 92)) << "below the end square";
    EXPECT_TRUE(IsWhite(picture, 50, 46));
}

} // namespace
