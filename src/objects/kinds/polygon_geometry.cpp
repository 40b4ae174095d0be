/*
 * Geometry helpers for polygons that hold their points relative to an origin, which callers pass
 * as offset (cornerA). They sample curved edges into an outline, test containment by the even-odd
 * rule, find the nearest outline edge and the nearest vertex. VertexOfOutlineEdge maps an outline
 * point back to its vertex through flatIndex. Node editing chains NearestOutlineEdgeEnd into
 * VertexOfOutlineEdge to find the edge under the pointer.
 */
#include "objects/kinds/polygon_geometry.h"

#include "objects/kinds/line_utils.h"

#include <algorithm>

namespace {

constexpr double kCurveStep = 0.05;

// Bernstein form of a cubic bezier: t = 0 yields s and t = 1 yields e.
DesignPoint Bezier(DesignPoint s, DesignPoint p1, DesignPoint p2, DesignPoint e, double t) {
    const double u = 1.0 - t;
    const double a = u * u * u;
    const double b = 3.0 * t * u * u;
    const double c = 3.0 * t * t * u;
    const double d = t * t * t;
    return DesignPoint{a * s.x + b * p1.x + c * p2.x + d * e.x,
                       a * s.y + b * p1.y + c * p2.y + d * e.y};
}

} // namespace

void AppendCurvedEdge(std::vector<DesignPoint>& outline, DesignPoint start, DesignPoint end,
                      int edgeCode) {
    const DesignPoint middle{(start.x + end.x) / 2.0, (start.y + end.y) / 2.0};
    const bool curveIn = edgeCode == kEdgeCurveIn;
    // Example: start (0,0) and end (10,10) have the middle (5,5). Curving in gives the control
    // points (5,0) and (10,5); curving out gives (0,5) and (5,10).
    const DesignPoint p1 =
        curveIn ? DesignPoint{middle.x, start.y} : DesignPoint{start.x, middle.y};
    const DesignPoint p2 = curveIn ? DesignPoint{end.x, middle.y} : DesignPoint{middle.x, end.y};
    outline.push_back(start);
    // The step is added up in floating point, so rounding stops the loop
    // short of t = 1; the end point closes the edge instead.
    for (double t = 0.0; t <= 1.0; t += kCurveStep) {
        outline.push_back(Bezier(start, p1, p2, end, t));
    }
    outline.push_back(end);
}

bool InsideEvenOdd(std::span<const DesignPoint> outline, DesignPoint offset, DesignPoint p) {
    if (outline.empty()) {
        return false;
    }
    bool inside = false;
    // previous starts at the last point, so the closing edge back to the first point is tested
    // too.
    DesignPoint previous = outline.back() + offset;
    for (const DesignPoint& relative : outline) {
        const DesignPoint current = relative + offset;
        // The half-open rule counts a vertex lying exactly on p.y once. A horizontal edge never
        // counts as crossing, so the division below never has previous.y equal to current.y.
        const bool crosses =
            (current.y < p.y && previous.y >= p.y) || (previous.y < p.y && current.y >= p.y);
        if (crosses) {
            // x is where the edge meets the horizontal line through p. p to the right of it means
            // the leftward ray crosses this edge.
            const double x =
                current.x + (p.y - current.y) / (previous.y - current.y) * (previous.x - current.x);
            if (p.x > x) {
                inside = !inside;
            }
        }
        previous = current;
    }
    return inside;
}

std::size_t NearestOutlineEdgeEnd(std::span<const DesignPoint> outline, DesignPoint offset,
                                  DesignPoint p) {
    if (outline.empty()) {
        return 0;
    }
    const auto distanceTo = [&](const DesignPoint& from, const DesignPoint& to) {
        return CLineUtils(OffsetPoint(from, offset), OffsetPoint(to, offset))
            .nearest(p.x, p.y)
            .distance;
    };
    // The closing edge is edge 0 and is the starting candidate; because the test is <=, a later
    // edge at the same distance replaces it.
    double nearest = distanceTo(outline.back(), outline.front());
    std::size_t edgeEnd = 0;
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const double distance = distanceTo(outline[i - 1], outline[i]);
        if (distance <= nearest) {
            nearest = distance;
            edgeEnd = i;
        }
    }
    return edgeEnd;
}

std::size_t VertexOfOutlineEdge(std::span<const PolygonVertex> vertices, std::size_t edgeEnd) {
    if (vertices.empty()) {
        return 0;
    }
    // flatIndex counts the outline points through each vertex, so the first vertex whose count
    // passes edgeEnd owns that outline edge. Example: counts 1, 23 and 24 with edgeEnd 5 give
    // vertex 1.
    const auto after = std::find_if(vertices.begin(), vertices.end(), [&](const PolygonVertex& v) {
        return v.flatIndex > static_cast<int>(edgeEnd);
    });
    const std::size_t vertex = static_cast<std::size_t>(after - vertices.begin());
    return std::min(vertex, vertices.size() - 1);
}

std::size_t NearestVertex(std::span<const PolygonVertex> vertices, DesignPoint offset,
                          DesignPoint p) {
    std::size_t nearest = 0;
    // A negative value marks that nothing has been taken yet, so the first vertex is always taken;
    // strict < keeps the first of equal distances.
    double nearestSquare = -1.0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const double dx = offset.x + vertices[i].x - p.x;
        const double dy = offset.y + vertices[i].y - p.y;
        const double square = dx * dx + dy * dy;
        if (nearestSquare < 0.0 || square < nearestSquare) {
            nearestSquare = square;
            nearest = i;
        }
    }
    return nearest;
}
