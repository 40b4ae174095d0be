/*
 * Geometry of one segment, in three methods. nearest projects a point onto the line and clamps it
 * to the segment's ends. touchesBox tests against a box with Cohen–Sutherland outcodes and
 * recursive halving, and falls back on nearest when the box is a single point. ratio measures a
 * position along the segment, and uses nearest to turn away points that lie off it.
 */
#include "objects/kinds/line_utils.h"

#include <algorithm>
#include <cmath>

namespace {

// A point counts as on a segment within this distance.
constexpr double kOnSegment = 0.01;
// Subdivision stops when a half is shorter than this in both directions.
constexpr double kSmallestPiece = 0.001;

// A point can carry at most one horizontal bit and one vertical bit, so two ends on the same
// outside side share a bit.
enum Outcode : int {
    kLeftOfBox = 1,
    kRightOfBox = 2,
    kBelowBox = 4,
    kAboveBox = 8,
};

struct QueryBox {
    double left;
    double right;
    double top;
    double bottom;

    int OutcodeOf(double x, double y) const {
        int code = 0;
        if (x < left) {
            code |= kLeftOfBox;
        } else if (x > right) {
            code |= kRightOfBox;
        }
        // A greater y counts as below, so top is the smaller vertical bound.
        if (y > bottom) {
            code |= kBelowBox;
        } else if (y < top) {
            code |= kAboveBox;
        }
        return code;
    }
};

// An end inside the box accepts the piece, and a bit shared by both ends rejects it. Otherwise the
// piece is halved and each half is tested, until a half is under kSmallestPiece on both axes.
// Example: a box from 0 to 10 each way and the piece (-5,5)–(15,5) give codes 1 and 2, which share
// no bit; the middle (5,5) has code 0, so the first half is accepted.
bool PieceTouches(const QueryBox& box, DesignPoint start, DesignPoint end) {
    const int startCode = box.OutcodeOf(start.x, start.y);
    const int endCode = box.OutcodeOf(end.x, end.y);
    if (startCode == 0 || endCode == 0) {
        return true;
    }
    if ((startCode & endCode) != 0) {
        return false;
    }
    const DesignPoint middle{(start.x + end.x) / 2.0, (start.y + end.y) / 2.0};
    const auto differs = [](DesignPoint a, DesignPoint b) {
        return std::abs(a.x - b.x) >= kSmallestPiece || std::abs(a.y - b.y) >= kSmallestPiece;
    };
    if (differs(middle, start) && PieceTouches(box, start, middle)) {
        return true;
    }
    return differs(middle, end) && PieceTouches(box, middle, end);
}

} // namespace

CLineUtils::Nearest CLineUtils::nearest(double px, double py) const {
    double fx = px;
    double fy = py;
    // m is the inverse slope dx/dy, and the line is x = x2 + m(y − y2). Setting the distance's
    // derivative to zero gives the foot fy, then fx. Vertical and horizontal segments take the
    // fixed coordinate directly, so there is no division by zero.
    if (y2 != y1 && x2 != x1) {
        const double m = (x2 - x1) / (y2 - y1);
        fy = (py + px * m - m * (x2 - m * y2)) / (m * m + 1.0);
        fx = x2 - m * y2 + m * fy;
    } else if (x1 == x2) {
        fx = x1;
    } else {
        fy = y1;
    }
    // Clamp to the segment's extent, snapping to the end on that side.
    if (fx < std::min(x1, x2)) {
        fx = x1 < x2 ? x1 : x2;
        fy = x1 < x2 ? y1 : y2;
    } else if (fx > std::max(x1, x2)) {
        fx = x1 > x2 ? x1 : x2;
        fy = x1 > x2 ? y1 : y2;
    }
    if (fy < std::min(y1, y2)) {
        fx = y1 < y2 ? x1 : x2;
        fy = y1 < y2 ? y1 : y2;
    } else if (fy > std::max(y1, y2)) {
        fx = y1 > y2 ? x1 : x2;
        fy = y1 > y2 ? y1 : y2;
    }
    return Nearest{std::hypot(px - fx, py - fy), DesignPoint{fx, fy}};
}

bool CLineUtils::touchesBox(const DesignRect& box) const {
    // The box's x1/y1 serve as left/top and x2/y2 as right/bottom, with no reordering.
    if (box.x1 == box.x2 && box.y1 == box.y2) {
        return nearest(box.x1, box.y1).distance <= kOnSegment;
    }
    return PieceTouches(QueryBox{box.x1, box.x2, box.y1, box.y2}, DesignPoint{x1, y1},
                        DesignPoint{x2, y2});
}

// The ratio uses the distance to the given point, not to its projection. Example: on (0,0)–(10,0)
// the point (4,0) gives 0.4. A zero-length segment has no ratio.
std::optional<double> CLineUtils::ratio(double px, double py) const {
    const double length = std::hypot(x2 - x1, y2 - y1);
    if (length == 0.0 || nearest(px, py).distance > kOnSegment) {
        return std::nullopt;
    }
    return std::hypot(px - x1, py - y1) / length;
}
