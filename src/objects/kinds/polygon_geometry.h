#pragma once

#include "model/document/design_geometry.h"

#include <cstddef>
#include <span>
#include <vector>

// Segment codes of the edges of a vertex polygon.
inline constexpr int kEdgeStraight = 0;
inline constexpr int kEdgeCurveIn = 1;
inline constexpr int kEdgeCurveOut = 2;

// One point of a polygon, relative to its cornerA. For a vertex polygon the
// segment code belongs to the edge ending here (0 straight, 1 curve in, 2
// curve out); for a typed path it is the path verb (0 move, 1 line, 2 bezier,
// 3 closing line, 4 closing bezier).
struct PolygonVertex {
    double x = 0.0;
    double y = 0.0;
    int flatIndex = 0; // outline points up to and including this vertex
    int segment = 0;
};

// p moved by the offset: polygons hold their points relative to cornerA.
constexpr DesignPoint OffsetPoint(DesignPoint p, DesignPoint offset) {
    return DesignPoint{p.x + offset.x, p.y + offset.y};
}

// Points that a curved edge from start to end contributes to an outline: the
// start, 20 samples of its cubic bezier (t = 0 to 0.95) and the end. Curving
// in bends along x first, curving out along y first.
void AppendCurvedEdge(std::vector<DesignPoint>& outline, DesignPoint start, DesignPoint end,
                      int edgeCode);

// Even-odd test of p against the closed outline, whose points are shifted by
// offset: an odd number of edges crossed by a ray to the left means inside.
bool InsideEvenOdd(std::span<const DesignPoint> outline, DesignPoint offset, DesignPoint p);

// The edge of the closed outline (points shifted by offset) nearest to p,
// named by the outline point where it ends: the closing edge, from the last
// point back to the first, ends at 0. A tie goes to the later edge, so the
// closing edge wins only when it is strictly nearest. 0 for an empty outline.
std::size_t NearestOutlineEdgeEnd(std::span<const DesignPoint> outline, DesignPoint offset,
                                  DesignPoint p);

// The vertex whose edge holds the outline edge ending at outline point
// edgeEnd: the first vertex that ends after it, else the last vertex; 0 for
// no vertices.
std::size_t VertexOfOutlineEdge(std::span<const PolygonVertex> vertices, std::size_t edgeEnd);

// The vertex (shifted by offset) nearest to p; the first of equals. 0 for no
// vertices.
std::size_t NearestVertex(std::span<const PolygonVertex> vertices, DesignPoint offset,
                          DesignPoint p);
