/*
 * Tests the design geometry value types and the handle drag helper: DesignPoint arithmetic,
 * DesignRect normalising, signed extents, inflating, offsetting and point containment, and
 * DragBoxHandle, which moves a box's sides for each handle code. Each test is a table of cases
 * with exact expected values. The values are exact in binary floating point, so plain equality
 * holds.
 */
#include "model/document/design_geometry.h"
#include "model/document/handle_codes.h"

#include <gtest/gtest.h>

namespace {

TEST(DesignPointTest, ArithmeticIsComponentWise) {
    struct Case {
        DesignPoint a;
        DesignPoint b;
        double factor;
        DesignPoint sum;
        DesignPoint difference;
        DesignPoint scaled; // a * factor
    };
    // Second case: (-4,0.5) + (4,-0.5) = (0,0), and (-4,0.5) * -2 = (8,-1); scaling is checked
    // with the factor on either side.
    const Case cases[] = {
        {{1, 2}, {10, 20}, 3, {11, 22}, {-9, -18}, {3, 6}},
        {{-4, 0.5}, {4, -0.5}, -2, {0, 0}, {-8, 1}, {8, -1}},
        {{7, -3}, {0, 0}, 0, {7, -3}, {7, -3}, {0, 0}},
        {{2.5, 10}, {-1, 4}, 0.5, {1.5, 14}, {3.5, 6}, {1.25, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a + c.b, c.sum);
        EXPECT_EQ(c.a - c.b, c.difference);
        EXPECT_EQ(c.a * c.factor, c.scaled);
        EXPECT_EQ(c.factor * c.a, c.scaled);
        EXPECT_EQ(-c.a, (DesignPoint{-c.a.x, -c.a.y}));
        DesignPoint compound = c.a;
        compound += c.b;
        EXPECT_EQ(compound, c.sum);
        // Subtracting b gives back a exactly, because every value here is exactly representable.
        compound -= c.b;
        EXPECT_EQ(compound, c.a);
        compound *= c.factor;
        EXPECT_EQ(compound, c.scaled);
    }
}

TEST(DesignRectTest, NormaliseOrdersEachAxisIndependently) {
    struct Case {
        DesignRect given;
        DesignRect expected;
    };
    // Each axis is swapped on its own, so a box reversed only in y is fixed only in y.
    const Case cases[] = {
        {{0, 0, 10, 5}, {0, 0, 10, 5}}, {{10, 0, 0, 5}, {0, 0, 10, 5}},
        {{0, 5, 10, 0}, {0, 0, 10, 5}}, {{10, 5, 0, 0}, {0, 0, 10, 5}},
        {{3, 3, 3, 3}, {3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        DesignRect r = c.given;
        r.Normalise();
        EXPECT_EQ(r, c.expected);
    }
}

TEST(DesignRectTest, ExtentsAreSignedAndNotNormalised) {
    const DesignRect reversed(10, 20, 4, 5);
    // Width is x2 - x1 with no normalising: 4 - 10 = -6.
    EXPECT_DOUBLE_EQ(reversed.Width(), -6.0);
    EXPECT_DOUBLE_EQ(reversed.Height(), -15.0);
}

TEST(DesignRectTest, InflateAndOffsetMoveTheCornersAsGiven) {
    DesignRect r(10, 10, 20, 30);
    // Inflate takes from x1 and y1 and adds to x2 and y2 as given: 10-1, 10-2, 20+3, 30+4.
    r.Inflate(1, 2, 3, 4);
    EXPECT_EQ(r, DesignRect(9, 8, 23, 34));
    r.Offset(-9, 2);
    EXPECT_EQ(r, DesignRect(0, 10, 14, 36));
    DesignRect reversed(20, 30, 10, 10);
    reversed.Inflate(1, 1, 1, 1);
    // On a reversed box the same rule pulls the corners inward: 20 becomes 19 and 10 becomes 11.
    EXPECT_EQ(reversed, DesignRect(19, 29, 11, 11));
}

TEST(DesignRectTest, ContainsPointIncludesBoundsInEitherCornerOrder) {
    struct Case {
        DesignPoint p;
        bool inside;
    };
    // Both bounds are inclusive, and 0.0001 past an edge is already outside, so there is no
    // tolerance.
    const Case cases[] = {
        {{0, 0}, true},       {{10, 5}, true},    {{5, 2.5}, true}, {{10.0001, 5}, false},
        {{-0.001, 0}, false}, {{5, 5.01}, false}, {{0, 5}, true},
    };
    for (const DesignRect& r : {DesignRect(0, 0, 10, 5), DesignRect(10, 5, 0, 0)}) {
        for (const Case& c : cases) {
            EXPECT_EQ(r.ContainsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
        }
    }
}

TEST(DragBoxHandleTest, EachHandleMovesItsSides) {
    struct Case {
        HandleCode handle;
        DesignRect expected;
    };
    const DesignRect box(0, 0, 100, 50);
    // Each handle adds (5,7) to the sides it names; inside and move shift the whole box, while
    // zoom and none leave it as it is.
    const Case cases[] = {
        {HandleCode::kTopLeft, {5, 7, 100, 50}},     {HandleCode::kTopRight, {0, 7, 105, 50}},
        {HandleCode::kBottomRight, {0, 0, 105, 57}}, {HandleCode::kBottomLeft, {5, 0, 100, 57}},
        {HandleCode::kTop, {0, 7, 100, 50}},         {HandleCode::kRight, {0, 0, 105, 50}},
        {HandleCode::kBottom, {0, 0, 100, 57}},      {HandleCode::kLeft, {5, 0, 100, 50}},
        {HandleCode::kInside, {5, 7, 105, 57}},      {HandleCode::kMove, {5, 7, 105, 57}},
        {HandleCode::kZoom, {0, 0, 100, 50}},        {HandleCode::kNone, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DragBoxHandle(box, c.handle, 5, 7), c.expected)
            << "handle " << static_cast<int>(c.handle);
    }
}

TEST(DragBoxHandleTest, KeepsTheCornerOrderOfAReversedBox) {
    // Drawn from bottom-right to top-left; the right edge is x1.
    const DesignRect reversed(100, 50, 0, 0);
    EXPECT_EQ(DragBoxHandle(reversed, HandleCode::kRight, 10, 0), DesignRect(110, 50, 0, 0));
    // The top edge is the smaller y, which here is y2, so it moves from 0 to -5.
    EXPECT_EQ(DragBoxHandle(reversed, HandleCode::kTop, 0, -5), DesignRect(100, 50, 0, -5));
}

} // namespace
