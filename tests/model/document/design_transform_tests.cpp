// The mapping between design units and device pixels.
#include "model/document/design_transform.h"

#include <QPoint>

#include <gtest/gtest.h>

#include <array>

namespace {

// Each expected point is the design value plus 0.5, truncated toward zero. So -2.7 gives -2.2 and
// then -2, 2.49 gives 2.99 and then 2, -0.6 gives -0.1 and then 0, and -3.4 gives -2.9 and then
// -2. Values far beyond int range are expected to come out as plus or minus 1 << 30.
TEST(DesignTransformTest, ToDeviceAddsHalfAndTruncatesTowardZero) {
    struct Case {
        double x;
        double y;
        QPoint expected;
    };
    DesignTransform transform;
    // Without this, the starting origin would put design 0 at pixel 1 (see the next test) and
    // shift every expected point by one.
    transform.SetOrigin(0.0, 0.0);
    const Case cases[] = {
        {-2.7, 2.5, {-2, 3}},
        {2.49, -0.6, {2, 0}},
        {-3.4, 0.0, {-2, 0}},
        {1e300, -1e300, {1 << 30, -(1 << 30)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(transform.ToDevice(c.x, c.y), c.expected) << c.x << ", " << c.y;
    }
}

TEST(DesignTransformTest, DefaultOriginPlacesDesignZeroAtPixelOne) {
    const DesignTransform transform;
    EXPECT_EQ(transform.ToDevice(0.0, 0.0), QPoint(1, 1));
}

TEST(DesignTransformTest, ScaleOffsetAndMultipliersApply) {
    DesignTransform transform;
    transform.SetZoom(2.0);
    transform.SetOrigin(10.0, 20.0);
    transform.SetPixelOffset(-100, 50);
    transform.SetAxisScale(0, 3.0, 0.5);
    // x: 2 * (3 * 15.25 - 10) - 100 = -28.5; y: 2 * (0.5 * 40 - 20) + 50 = 50.
    EXPECT_EQ(transform.ToDevice(15.25, 40.0), QPoint(-28, 50));
    // DesignRect takes x1, y1, x2, y2, and each corner maps on its own. So x 20 gives 2 * (3 * 20
    // - 10) - 100 = 0 and y 60 gives 2 * (0.5 * 60 - 20) + 50 = 70. The second corner stays second
    // even though -28 lies left of 0.
    const DeviceRect rect = transform.ToDevice(DesignRect(20.0, 60.0, 15.25, 40.0));
    EXPECT_EQ(rect, (DeviceRect{0, 70, -28, 50}));
}

TEST(DesignTransformTest, ToDesignIgnoresOffsetAndMultipliers) {
    DesignTransform transform;
    transform.SetZoom(4.0);
    transform.SetOrigin(-5.0, 7.0);
    transform.SetPixelOffset(300, 300);
    transform.SetAxisScale(0, 2.0, 2.0);
    // ToDesign divides by the zoom and adds the origin: 8 / 4 - 5 = -3 and -4 / 4 + 7 = 6. The
    // pixel offset of 300 and the multipliers of 2 play no part.
    EXPECT_EQ(transform.ToDesign(8, -4), (DesignPoint{-3.0, 6.0}));
    EXPECT_DOUBLE_EQ(transform.ToDeviceLength(2.5), 10.0);
    EXPECT_DOUBLE_EQ(transform.ToDesignLength(10.0), 2.5);
}

// The low two bits of orientation pick (x, y), (x, -y), (y, x) or (-y, x), and the bit of value 4
// first negates x. For example, orientation 7 turns (3, 7) into (-3, 7), then (-7, -3), which
// rounds to (-6, -2).
TEST(DesignTransformTest, QuarterTurnsAndMirrorMoveThePoint) {
    struct Case {
        int orientation;
        QPoint expected;
    };
    // Negative results round toward zero after adding 0.5: -7 becomes -6.
    const Case cases[] = {
        {0, {3, 7}},  {1, {3, -6}},  {2, {7, 3}},  {3, {-6, 3}},
        {4, {-2, 7}}, {5, {-2, -6}}, {6, {7, -2}}, {7, {-6, -2}},
    };
    for (const Case& c : cases) {
        DesignTransform transform;
        transform.SetOrigin(0.0, 0.0);
        transform.orientation = c.orientation;
        EXPECT_EQ(transform.ToDevice(3.0, 7.0), c.expected) << "orientation " << c.orientation;
    }
}

TEST(DesignTransformTest, MapDirectionFollowsTheTable) {
    // Rows by direction 0..3, columns by quarter turn 0..3.
    constexpr std::array<std::array<int, 4>, 4> plain{{
        {0, 1, 2, 3},
        {1, 0, 3, 2},
        {2, 2, 0, 0},
        {3, 3, 1, 1},
    }};
    for (int turn = 0; turn < 4; ++turn) {
        for (int direction = 0; direction < 4; ++direction) {
            DesignTransform transform;
            transform.orientation = turn;
            EXPECT_EQ(transform.MapDirection(direction), plain[direction][turn])
                << "turn " << turn << " direction " << direction;
            // The mirror swaps left and right before the lookup.
            transform.orientation = turn | 4;
            // Mirroring swaps rows 2 and 3 only, so direction 2 under mirrored turn 1 reads
            // plain[3][1], which is 3.
            const int looked = direction == 2 ? 3 : direction == 3 ? 2 : direction;
            EXPECT_EQ(transform.MapDirection(direction), plain[looked][turn])
                << "mirrored turn " << turn << " direction " << direction;
        }
    }
}

// Each origin is the starting (-1, -1) less the position, with part of the extent taken off as
// well. Orientation 1 takes the height 6 off y (-1 - 20 - 6 = -27), 3 takes it off x, 4 takes the
// width 4 off x, and 6 takes the width off y.
TEST(DesignTransformTest, PlacementShiftsAndRestoresTheOrigin) {
    struct Case {
        int orientation;
        DesignPoint origin;
    };
    // Position (10, 20), extent (4, 6), starting origin (-1, -1).
    const Case cases[] = {
        {0, {-11, -21}}, {1, {-11, -27}}, {2, {-11, -21}}, {3, {-17, -21}},
        {4, {-15, -21}}, {5, {-15, -27}}, {6, {-11, -25}}, {7, {-17, -25}},
    };
    for (const Case& c : cases) {
        DesignTransform transform;
        const DesignPoint previous = transform.BeginPlacement({10, 20}, {4, 6}, c.orientation);
        EXPECT_EQ(transform.GetOrigin(), c.origin) << "orientation " << c.orientation;
        EXPECT_EQ(transform.orientation, c.orientation);
        // EndPlacement needs the origin that BeginPlacement returned; afterwards the orientation
        // reads 0 again.
        transform.EndPlacement(previous);
        EXPECT_EQ(transform.GetOrigin(), (DesignPoint{-1, -1}));
        EXPECT_EQ(transform.orientation, 0);
    }
}

// Orientation 1 keeps the multipliers as given and orientation 2 swaps them, matching the axis
// swap ToDevice makes for orientation 2.
TEST(DesignTransformTest, AxisScaleSwapsForLaterQuarterTurns) {
    DesignTransform transform;
    transform.SetAxisScale(1, 2.0, 3.0);
    EXPECT_EQ(transform.xMultiplier, 2.0);
    EXPECT_EQ(transform.yMultiplier, 3.0);
    transform.SetAxisScale(2, 2.0, 3.0);
    EXPECT_EQ(transform.xMultiplier, 3.0);
    EXPECT_EQ(transform.yMultiplier, 2.0);
}

} // namespace
