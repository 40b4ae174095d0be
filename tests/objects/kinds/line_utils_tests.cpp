/*
 * Checks CLineUtils, a straight-segment helper, against tables of worked cases. nearest gives the
 * closest point of the segment to a probe and its distance; touchesBox tells whether the segment
 * meets a rectangle; ratio tells how far along the segment a point lies, or nothing when the point
 * is off it. Each table row carries a label that SCOPED_TRACE attaches to any failure in that row.
 */
#include "objects/kinds/line_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

struct NearestCase {
    const char* what;
    DesignPoint start;
    DesignPoint end;
    DesignPoint probe;
    DesignPoint foot;
    double distance;
};

// The foot of the perpendicular is clamped to the segment's ends. For the probe (130, 140) on the
// diagonal to (100, 100), the projection falls at (130 + 140) / 200 = 1.35 of the length. That is
// past the end, so the end is taken, and the distance is hypot(30, 40) = 50.
TEST(LineUtilsTest, NearestPointIsTheFootClampedToTheSegment) {
    const NearestCase cases[] = {
        {"horizontal, above the middle", {0, 0}, {100, 0}, {40, -30}, {40, 0}, 30},
        {"vertical, beside the middle", {10, 0}, {10, 50}, {14, 20}, {10, 20}, 4},
        {"diagonal, foot inside", {0, 0}, {100, 100}, {100, 0}, {50, 50}, 70.710678118654755},
        {"diagonal, beyond the end", {0, 0}, {100, 100}, {130, 140}, {100, 100}, 50},
        {"diagonal, before the start", {0, 0}, {100, 100}, {-3, -4}, {0, 0}, 5},
        {"reversed diagonal, beyond its low x",
         {100, 0},
         {0, 100},
         {-10, 110},
         {0, 100},
         14.142135623730951},
        {"horizontal, past the left end", {0, 0}, {100, 0}, {-6, 8}, {0, 0}, 10},
    };
    for (const NearestCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto nearest = CLineUtils(c.start, c.end).nearest(c.probe.x, c.probe.y);
        EXPECT_NEAR(nearest.point.x, c.foot.x, 1e-9);
        EXPECT_NEAR(nearest.point.y, c.foot.y, 1e-9);
        EXPECT_NEAR(nearest.distance, c.distance, 1e-9);
    }
}

struct BoxCase {
    const char* what;
    DesignPoint start;
    DesignPoint end;
    double left;
    double right;
    double top;
    double bottom;
    bool touches;
};

// The point-box rows show a tolerance. A box 0.005 off the segment still counts as touching, but
// one 0.5 off does not.
TEST(LineUtilsTest, SegmentAgainstBox) {
    const BoxCase cases[] = {
        {"an end inside", {5, 5}, {50, 50}, 0, 10, 0, 10, true},
        {"crossing with both ends outside", {-10, 5}, {20, 5}, 0, 10, 0, 10, true},
        {"diagonal through the box", {-10, -10}, {20, 20}, 0, 10, 0, 10, true},
        {"both ends left of the box", {-10, 0}, {-5, 20}, 0, 10, 0, 10, false},
        {"passing a corner outside", {-10, 5}, {5, -10}, 0, 10, 0, 10, false},
        {"touching an edge", {10, -5}, {10, 15}, 0, 10, 0, 10, true},
        {"a point box on the segment", {0, 0}, {100, 100}, 30, 30, 30, 30, true},
        {"a point box 0.005 away", {0, 0}, {100, 0}, 30, 30, 0.005, 0.005, true},
        {"a point box 0.5 away", {0, 0}, {100, 0}, 30, 30, 0.5, 0.5, false},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CLineUtils(c.start, c.end).touchesBox(DesignRect(c.left, c.top, c.right, c.bottom)),
                  c.touches);
    }
}

// A point slightly off the line still gets a ratio, measured as its distance from the start over
// the length. For (100, 0.001) that is hypot(100, 0.001) / 100, just above 1. A point 1 off the
// line, or any point on a zero-length segment, gets none.
TEST(LineUtilsTest, RatioOnlyForPointsOnTheSegment) {
    const CLineUtils line(0, 0, 100, 0);
    EXPECT_EQ(line.ratio(25, 0), std::optional<double>(0.25));
    EXPECT_EQ(line.ratio(100, 0.001), std::optional<double>(std::hypot(100.0, 0.001) / 100.0));
    EXPECT_EQ(line.ratio(25, 1), std::nullopt);
    EXPECT_EQ(CLineUtils(5, 5, 5, 5).ratio(5, 5), std::nullopt);
}

} // namespace
