/*
 * Tests how a CDrawSquare rectangle or ellipse answers pointer queries: DistanceTo for picking,
 * TouchesBox for box selection, HandleAt and EditCursorAt for the edit frame, and DragHandle and
 * Resize for changing its box. The ShapeHitTest fixture builds each shape on a card whose
 * RecordingOwner collects repaint requests, so a test can read back the area and margin of the
 * last update. Table-driven tests rebuild the shape for every row through Shape, so no row sees
 * state left by another.
 */
#include "support/recording_owner.h"

#include "model/document/card_document.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_square.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr std::uint16_t kSolidFill = 1; // the default fill style 1 is solid black

class ShapeHitTest : public ::testing::Test {
protected:
    // Replaces any earlier shape, so a reference from a previous call must not be used after this
    // one. Corners are set exactly as the box gives them, which lets tests pass boxes with x1 > x2
    // or y1 > y2.
    CDrawSquare& Shape(ObjectKind kind, DesignRect box, std::uint16_t fill = 0) {
        shape = std::make_unique<CDrawSquare>(&card, kind);
        shape->SetCornerA(DesignPoint{box.x1, box.y1});
        shape->SetCornerB(DesignPoint{box.x2, box.y2});
        shape->fillStyle = fill;
        return *shape;
    }

    RecordingOwner owner;
    COrvikDoc card{&owner};
    // Declared after card, so it is destroyed before the card it points to.
    std::unique_ptr<CDrawSquare> shape;
};

struct DistanceCase {
    const char* what;
    ObjectKind kind;
    std::uint16_t fill;
    DesignPoint probe;
    double distance;
};

TEST_F(ShapeHitTest, DistanceDependsOnKindAndFill) {
    // The box is 0..100 by 0..60. An empty rectangle measures to its nearest edge: (50,30) is 30
    // from top and bottom but 50 from the sides, so it reads 30. Far points, points outside a
    // filled shape and the centre of an empty ellipse all read 100.
    const DistanceCase cases[] = {
        {"empty rectangle, middle", kKindRectangle, 0, {50, 30}, 30},
        {"empty rectangle, near the left edge", kKindRectangle, 0, {2, 30}, 2},
        {"empty rectangle, outside near the bottom", kKindRectangle, 0, {50, 63}, 3},
        {"empty rectangle, far away", kKindRectangle, 0, {500, 500}, 100},
        {"filled rectangle, middle", kKindRectangle, kSolidFill, {50, 30}, 0},
        {"filled rectangle, outside", kKindRectangle, kSolidFill, {50, 63}, 100},
        {"empty ellipse, on the outline", kKindEllipse, 0, {100, 30}, 0},
        {"empty ellipse, centre", kKindEllipse, 0, {50, 30}, 100},
        {"empty ellipse, 4 inside the top", kKindEllipse, 0, {50, 4}, 8},
        {"filled ellipse, centre", kKindEllipse, kSolidFill, {50, 30}, 0},
        {"filled ellipse, box corner", kKindEllipse, kSolidFill, {2, 2}, 100},
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(Shape(c.kind, DesignRect(0, 0, 100, 60), c.fill).DistanceTo(c.probe),
                    c.distance, 1e-9);
    }
}

TEST_F(ShapeHitTest, EmptyRectangleIsPickedNearAnEdgeOnly) {
    // Corners are given bottom-right first. (50,50) lies 50 from every edge, over the 15 limit,
    // while (50,95) is 5 from the bottom edge.
    CDrawSquare& rectangle = Shape(kKindRectangle, DesignRect(100, 100, 0, 0));
    // The edit tool picks within 15 units.
    EXPECT_GT(rectangle.DistanceTo({50, 50}), 15.0);
    EXPECT_LE(rectangle.DistanceTo({50, 95}), 15.0);
    // The 40..60 box sits inside without crossing an edge, so it misses the empty rectangle; the
    // 90..110 box crosses the edge at x = 100.
    EXPECT_FALSE(rectangle.TouchesBox(DesignRect(40, 40, 60, 60)));
    EXPECT_TRUE(rectangle.TouchesBox(DesignRect(90, 40, 110, 60)));
    rectangle.fillStyle = kSolidFill;
    EXPECT_TRUE(rectangle.TouchesBox(DesignRect(40, 40, 60, 60)));
}

// A zero-size ellipse at (20,20): even its own centre reads 100 despite the solid fill.
TEST_F(ShapeHitTest, PointEllipseHasNoInside) {
    CDrawSquare& ellipse = Shape(kKindEllipse, DesignRect(20, 20, 20, 20), kSolidFill);
    EXPECT_EQ(ellipse.DistanceTo({20, 20}), 100.0);
    EXPECT_EQ(ellipse.DistanceTo({20.5, 20}), 100.0);
}

TEST_F(ShapeHitTest, EllipseTouchesBoxesThatReachIntoIt) {
    CDrawSquare& ellipse = Shape(kKindEllipse, DesignRect(0, 0, 100, 60));
    EXPECT_TRUE(ellipse.TouchesBox(DesignRect(-10, -10, 110, 70))) << "box around the ellipse";
    // Unlike the empty rectangle, an empty ellipse counts as touched by a box lying wholly inside
    // it.
    EXPECT_TRUE(ellipse.TouchesBox(DesignRect(40, 20, 60, 40))) << "box in the middle";
    EXPECT_TRUE(ellipse.TouchesBox(DesignRect(90, 20, 120, 40))) << "box over the right end";
    // With centre (50,30) and radii 50 and 30, the box corner (8,8) gives (42/50)^2 + (22/30)^2 =
    // 0.71 + 0.54 = 1.24, over 1, so the whole box stays outside the curve.
    EXPECT_FALSE(ellipse.TouchesBox(DesignRect(0, 0, 8, 8))) << "box in the corner outside the curve";
    EXPECT_FALSE(ellipse.TouchesBox(DesignRect(200, 0, 210, 8))) << "box away from it";
}

struct HandleCase {
    const char* what;
    DesignPoint probe;
    HandleCode handle;
};

TEST_F(ShapeHitTest, HandlesLieOutsideTheBox) {
    // Box 10..110 x 20..80: frame one unit outside, handles of 4 beyond it.
    const HandleCase cases[] = {
        {"top-left handle", {6, 16}, HandleCode::kTopLeft},
        {"top-right handle", {113, 17}, HandleCode::kTopRight},
        {"bottom-right handle", {113.9, 83.9}, HandleCode::kBottomRight},
        {"bottom-left handle", {7, 83}, HandleCode::kBottomLeft},
        {"top edge handle", {60, 17}, HandleCode::kTop},
        {"right edge handle", {113, 50}, HandleCode::kRight},
        {"bottom edge handle", {60, 83}, HandleCode::kBottom},
        {"left edge handle", {7, 50}, HandleCode::kLeft},
        {"inside moves", {60, 50}, HandleCode::kMove},
        {"on the frame line moves", {110, 30}, HandleCode::kMove},
        {"between two handles", {30, 17}, HandleCode::kNone},
        {"outside the handles", {60, 10}, HandleCode::kNone},
    };
    // Corners given reversed. The frame is 9..111 by 19..81, so the top-left handle spans 5..9 by
    // 15..19 and catches (6,16), and (113.9,83.9) still falls inside the bottom-right one at
    // 111..115 by 81..85.
    CDrawSquare& rectangle = Shape(kKindRectangle, DesignRect(110, 80, 10, 20));
    for (const HandleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both calls must give the same code for every probe.
        EXPECT_EQ(rectangle.HandleAt(c.probe), c.handle);
        EXPECT_EQ(rectangle.EditCursorAt(c.probe), c.handle);
    }
}

// At 16 units wide the box gets no top-edge handle, so (8,-3) finds nothing, while the
// 60-unit-high side still has its right-edge handle at (18,30).
TEST_F(ShapeHitTest, SmallBoxHasOnlyCornerHandles) {
    CDrawSquare& rectangle = Shape(kKindRectangle, DesignRect(0, 0, 16, 60));
    EXPECT_EQ(rectangle.HandleAt({8, -3}), HandleCode::kNone);
    EXPECT_EQ(rectangle.HandleAt({18, 30}), HandleCode::kRight);
}

TEST_F(ShapeHitTest, DraggingKeepsCornerOrderAndResizeStillWorks) {
    CDrawSquare& rectangle = Shape(kKindRectangle, DesignRect(0, 0, 100, 50));
    // Dragging the left edge 150 to the right carries it past the right edge at 100; the box stays
    // (150,0,100,50) instead of being swapped into order.
    rectangle.DragHandle(HandleCode::kLeft, 150, 0, PointerModifiers{});
    EXPECT_EQ(rectangle.Box(), DesignRect(150, 0, 100, 50));
    // Resize measures from corner A: 150 + 30 = 180 and 0 + 20 = 20.
    rectangle.Resize(30, 20);
    EXPECT_EQ(rectangle.Box(), DesignRect(150, 0, 180, 20));
    // Moving shifts both corners by (-10,5).
    rectangle.DragHandle(HandleCode::kMove, -10, 5, PointerModifiers{});
    EXPECT_EQ(rectangle.Box(), DesignRect(140, 5, 170, 25));
    // The last repaint request carries a margin of 10 around its area.
    EXPECT_EQ(owner.updates.back().area->margin, 10);
}

} // namespace
