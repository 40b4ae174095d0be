#pragma once

#include "document/design_geometry.h"

#include <span>
#include <vector>

// Segment codes of the edges of a vertex polygon.
inline constexpr int kEdgeStraight = 0;
inline constexpr int kEdgeCurveIn = 1;
inline constexpr int kEdgeCurveOut = 2;

// Points that a curved edge from start to end contributes to an outline: the
// start, 20 samples of its cubic bezier (t = 0 to 0.95) and the end. Curving
// in bends along x first, curving out along y first.
void AppendCurvedEdge(std::vector<DesignPoint>& outline, DesignPoint start, DesignPoint end,
                      int edgeCode);

// Even-odd test of p against the closed outline, whose points are shifted by
// offset: an odd number of edges crossed by a ray to the left means inside.
bool InsideEvenOdd(std::span<const DesignPoint> outline, DesignPoint offset, DesignPoint p);
