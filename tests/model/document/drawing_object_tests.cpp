/*
 * Tests the base drawing object and a boxed subclass placed on a card. It covers defaults, hit
 * testing against a query box, repaint requests, handle drags and resizing, turns about a centre,
 * the two-click placing tool, status bar text, and reading corners from the older binary stream.
 * The card reports to a RecordingOwner, and the tests read back its recorded updates, status texts
 * and modified flag.
 */
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/drawing_object.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"
#include "support/recording_owner.h"
#include "test_box.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <gtest/gtest.h>

namespace {

class DrawingObjectTest : public ::testing::Test {
protected:
    RecordingOwner owner;
    COrvikDoc card{&owner};
};

// The base class has no kind of its own: Clone and PlaceCopy give null, and PlaceCopy leaves the
// card empty.
TEST_F(DrawingObjectTest, NewBaseObjectIsEmptyAndPlain) {
    CDrawingObject object(&card);
    EXPECT_TRUE(object.Name().isEmpty());
    EXPECT_EQ(object.CornerA(), DesignPoint{});
    EXPECT_EQ(object.CornerB(), DesignPoint{});
    EXPECT_FALSE(object.AwaitingFirstPoint());
    EXPECT_EQ(object.KindCode(), kKindPlain);
    EXPECT_EQ(object.KindName(), QStringLiteral("??"));
    EXPECT_EQ(object.ToolCommandId(), kNoToolCommand);
    EXPECT_EQ(object.ContextMenuId(), kGeneralContextMenu);
    EXPECT_EQ(object.Clone(), nullptr);
    EXPECT_EQ(object.PlaceCopy(), nullptr);
    EXPECT_FALSE(object.AwaitingFirstPoint());
    EXPECT_TRUE(card.Objects().empty());
}

TEST_F(DrawingObjectTest, TouchesBoxOfAPointObjectOnlyWhenTheQueryContainsIt) {
    CDrawingObject point(&card);
    point.SetCornerA(DesignPoint{10, 20});
    point.SetCornerB(point.CornerA());
    struct Case {
        double left, right, top, bottom;
        bool touches;
    };
    // Edges count for a point object: a query that is exactly the point touches it, and one pulled
    // 0.01 past it on any side misses.
    const Case cases[] = {
        {10, 10, 20, 20, true},  {0, 30, 0, 30, true},      {10.01, 30, 0, 30, false},
        {0, 9.99, 0, 30, false}, {0, 30, 20.01, 30, false}, {0, 30, 0, 19.99, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(point.TouchesBox(DesignRect(c.left, c.top, c.right, c.bottom)), c.touches)
            << c.left << " " << c.right << " " << c.top << " " << c.bottom;
    }
    EXPECT_DOUBLE_EQ(point.DistanceTo(DesignPoint{10, 20}), 0.0);
    // One design unit away reads as 100.0, not 1.0.
    EXPECT_DOUBLE_EQ(point.DistanceTo(DesignPoint{11, 20}), 100.0);
    // Only the exact point gives the move cursor; one unit off gives none.
    EXPECT_EQ(point.EditCursorAt(DesignPoint{10, 20}), HandleCode::kMove);
    EXPECT_EQ(point.EditCursorAt(DesignPoint{10, 21}), HandleCode::kNone);
}

// Corners are given high first; the box is expected to cover x 10 to 50 and y 0 to 40 either way.
TEST_F(DrawingObjectTest, TouchesBoxIgnoresCornerOrder) {
    CDrawingObject object(&card);
    object.SetCornerA(DesignPoint{50, 40});
    object.SetCornerB(DesignPoint{10, 0});
    EXPECT_TRUE(object.TouchesBox(DesignRect(45, 35, 60, 60)));
    EXPECT_TRUE(object.TouchesBox(DesignRect(0, 0, 10.5, 0.5)));
    // A query that only meets the second corner's edges is outside.
    EXPECT_FALSE(object.TouchesBox(DesignRect(0, 0, 10, 0)));
    EXPECT_FALSE(object.TouchesBox(DesignRect(50.5, 0, 60, 40)));
}

// An object repaints only when its box is at least 0.001 wide or tall, measured by size, so a
// negative height counts. The area sent is the corner box with no margin.
TEST_F(DrawingObjectTest, InvalidateSkipsDegenerateBoxes) {
    struct Case {
        DesignPoint b;
        bool repaints;
    };
    const Case cases[] = {
        {{0, 0}, false},
        {{0.0009, 0.0009}, false},
        {{0.001, 0}, true},
        {{0, -0.001}, true},
    };
    for (const Case& c : cases) {
        owner.updates.clear();
        CDrawingObject object(&card);
        object.SetCornerB(c.b);
        object.Invalidate(RepaintErase::kErase);
        ASSERT_EQ(owner.updates.size(), c.repaints ? 1u : 0u) << c.b.x << "," << c.b.y;
        if (c.repaints) {
            EXPECT_EQ(owner.updates[0].hint, kHintRepaintAreaErase);
            EXPECT_EQ(owner.updates[0].area->margin, 0);
            EXPECT_EQ(owner.updates[0].area->area, DesignRect(DesignPoint{}, c.b));
        }
    }
    owner.updates.clear();
    CDrawingObject object(&card);
    object.SetCornerB(DesignPoint{5, 5});
    // kKeep sends the no-erase hint instead of the erase one.
    object.Invalidate(RepaintErase::kKeep);
    ASSERT_EQ(owner.updates.size(), 1u);
    EXPECT_EQ(owner.updates[0].hint, kHintRepaintAreaNoErase);
}

TEST_F(DrawingObjectTest, LeftHandleDraggedPastTheRightEdgeTurnsTheBoxOver) {
    TestBox box(&card, DesignRect(0, 0, 100, 50));
    // The left handle moves corner A to 130, past corner B at 100, and the box is not put back in
    // order. Corner A is now the right-hand one, so the right handle then moves it to 140.
    box.DragHandle(HandleCode::kLeft, 130, 0, PointerModifiers{});
    EXPECT_EQ(box.CornerA(), (DesignPoint{130, 0}));
    EXPECT_EQ(box.CornerB(), (DesignPoint{100, 50}));
    EXPECT_GT(box.CornerA().x, box.CornerB().x);
    box.DragHandle(HandleCode::kRight, 10, 0, PointerModifiers{});
    EXPECT_EQ(box.CornerA(), (DesignPoint{140, 0}));
    EXPECT_EQ(box.CornerB(), (DesignPoint{100, 50}));
}

// Resize keeps corner A and sets corner B to A plus the size, whether A is the top-left, the right
// or the bottom-right corner.
TEST_F(DrawingObjectTest, ResizeSetsTheSecondCornerFromTheFirstInAnyCornerOrder) {
    const DesignRect boxes[] = {{0, 0, 100, 50}, {130, 0, 100, 50}, {100, 50, 0, 0}};
    for (const DesignRect& start : boxes) {
        TestBox box(&card, start);
        const DesignPoint a = box.CornerA();
        box.Resize(40, 25);
        EXPECT_DOUBLE_EQ(box.CornerB().x, a.x + 40);
        EXPECT_DOUBLE_EQ(box.CornerB().y, a.y + 25);
        EXPECT_EQ(box.CornerA(), a);
    }
}

// Right and left undo each other and mirroring undoes itself, exactly, even with fractional
// coordinates.
TEST_F(DrawingObjectTest, TurnRoundTripsRestoreThePoints) {
    const DesignPoint centre{12.5, -3.25};
    struct Case {
        TurnDirection first;
        TurnDirection second;
    };
    const Case cases[] = {{TurnDirection::kRight, TurnDirection::kLeft},
                          {TurnDirection::kLeft, TurnDirection::kRight},
                          {TurnDirection::kMirror, TurnDirection::kMirror}};
    for (const Case& c : cases) {
        CDrawingObject object(&card);
        object.SetCornerA(DesignPoint{1.5, 2.75});
        object.SetCornerB(DesignPoint{40, -18});
        object.Turn(centre, c.first);
        EXPECT_NE(object.CornerB(), (DesignPoint{40, -18}));
        object.Turn(centre, c.second);
        EXPECT_EQ(object.CornerA(), (DesignPoint{1.5, 2.75}));
        EXPECT_EQ(object.CornerB(), (DesignPoint{40, -18}));
    }
}

// About centre (10, 10) the point (14, 11) has offset (4, 1). Right gives offset (1, -4), left
// gives (-1, 4) and mirror gives (-4, 1), while the unnamed value 7 leaves the point where it was.
TEST_F(DrawingObjectTest, TurnMapsEachDirection) {
    struct Case {
        TurnDirection direction;
        DesignPoint expected;
    };
    const Case cases[] = {{TurnDirection::kRight, {11, 6}},
                          {TurnDirection::kLeft, {9, 14}},
                          {TurnDirection::kMirror, {6, 11}},
                          {static_cast<TurnDirection>(7), {14, 11}}};
    for (const Case& c : cases) {
        CDrawingObject object(&card);
        object.SetCornerA(DesignPoint{14, 11});
        object.Turn(DesignPoint{10, 10}, c.direction);
        EXPECT_EQ(object.CornerA(), c.expected) << "direction " << static_cast<int>(c.direction);
    }
}

// The first click fixes corner A at the first point argument, (10, 10), not the second, and
// nothing is added to the card yet.
TEST_F(DrawingObjectTest, PlacingToolFixesFirstCornerThenCopiesOntoTheCard) {
    TestBox tool(&card, DesignRect());
    tool.SetAwaitingFirstPoint(true);
    tool.OnLeftDown(DesignPoint{10, 10}, DesignPoint{10.2, 9.9}, PointerModifiers{});
    EXPECT_FALSE(tool.AwaitingFirstPoint());
    EXPECT_EQ(tool.CornerA(), (DesignPoint{10, 10}));
    EXPECT_TRUE(card.Objects().empty());

    tool.OnPointerMove(DesignPoint{50, 30}, DesignPoint{50, 30}, PointerModifiers{});
    EXPECT_EQ(tool.CornerB(), (DesignPoint{50, 30}));
    // The second click adds a finished copy to the card, marks the design modified and records one
    // undo level. The tool then waits again with corner A at the last click.
    tool.OnLeftDown(DesignPoint{60, 40}, DesignPoint{60, 40}, PointerModifiers{});
    ASSERT_EQ(card.Objects().size(), 1u);
    const CDrawingObject& placed = *card.Objects().front();
    EXPECT_EQ(placed.CornerA(), (DesignPoint{10, 10}));
    EXPECT_EQ(placed.CornerB(), (DesignPoint{60, 40}));
    EXPECT_FALSE(placed.AwaitingFirstPoint());
    EXPECT_TRUE(tool.AwaitingFirstPoint());
    EXPECT_EQ(tool.CornerA(), (DesignPoint{60, 40}));
    EXPECT_TRUE(owner.modified);
    EXPECT_EQ(card.UndoLevelIndex(), 1);
}

// While waiting for the first point, a move leaves corner B alone.
TEST_F(DrawingObjectTest, PointerMoveWhileWaitingChangesNothing) {
    TestBox tool(&card, DesignRect(1, 2, 3, 4));
    tool.SetAwaitingFirstPoint(true);
    tool.OnPointerMove(DesignPoint{50, 30}, DesignPoint{50, 30}, PointerModifiers{});
    EXPECT_EQ(tool.CornerB(), (DesignPoint{3, 4}));
}

TEST_F(DrawingObjectTest, StatusBarShowsPositionSizeAndSelection) {
    auto* box = static_cast<TestBox*>(
        card.Add(std::make_unique<TestBox>(&card, DesignRect(5, 10, 55, 35))));
    box->SetName(QStringLiteral("姓名"));
    // With units 0 the text shows one fifth of the design values: position 5, 10 as 1.0, 2.0 mm
    // and size 50 by 25 as 10.0, 5.0 mm. The second text gives the selection count, with the kind
    // and name added only for a single selection.
    card.options.units = 0;
    box->UpdateStatusBar();
    EXPECT_EQ(owner.status[0], QStringLiteral("1.0,2.0mm, 10.0,5.0mm"));
    EXPECT_EQ(owner.status[1], QStringLiteral("选中0个对象"));

    card.Select(box);
    box->UpdateStatusBar();
    EXPECT_EQ(owner.status[1], QStringLiteral("选中1个对象,Box,姓名"));

    card.Select(card.Add(std::make_unique<TestBox>(&card, DesignRect(0, 0, 1, 1))));
    box->UpdateStatusBar();
    EXPECT_EQ(owner.status[1], QStringLiteral("选中2个对象"));
}

TEST_F(DrawingObjectTest, ReadLegacyStreamReadsLittleEndianCorners) {
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        // 70000 does not fit in 16 bits, so the check shows full 32-bit little-endian reads in the
        // order A.x, A.y, B.x, B.y.
        out << qint32(-7) << qint32(300) << qint32(70000) << qint32(5);
    }
    QDataStream in(bytes);
    CDrawingObject object(&card);
    object.ReadLegacyStream(in);
    EXPECT_EQ(object.CornerA(), (DesignPoint{-7, 300}));
    EXPECT_EQ(object.CornerB(), (DesignPoint{70000, 5}));
    // This stream was never set to little-endian, so the check shows that the read leaves it
    // big-endian rather than keeping the order it read with.
    EXPECT_EQ(in.byteOrder(), QDataStream::BigEndian);
}

} // namespace
