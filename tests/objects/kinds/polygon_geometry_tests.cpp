#include "objects/kinds/polygon_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A square of side 100 at the origin, outline points in order: top-left,
// top-right, bottom-right, bottom-left. Edges end at 1 (top), 2 (right),
// 3 (bottom) and 0 (the closing, left edge).
const std::vector<DesignPoint> kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

struct EdgeCase {
    const char* label;
    DesignPoint offset;
    DesignPoint p;
    std::size_t edgeEnd;
};

TEST(PolygonGeometry, NearestOutlineEdgeIsNamedByItsEnd) {
    const EdgeCase cases[] = {
        {"top", {0, 0}, {50, -10}, 1},
        {"right", {0, 0}, {108, 50}, 2},
        {"bottom", {0, 0}, {50, 97}, 3},
        {"closing edge", {0, 0}, {-5, 50}, 0},
        {"inside, nearer the left", {0, 0}, {10, 50}, 0},
        // The corner is as near to the top as to the closing edge.
        {"tie with the closing edge", {0, 0}, {-5, -5}, 1},
        // Right and bottom are equally near: the later edge wins.
        {"tie goes to the later edge", {0, 0}, {110, 110}, 3},
        {"shifted by the offset", {1000, 500}, {1050, 490}, 1},
        {"far to the left of the shifted square", {1000, 500}, {50, 550}, 0},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(NearestOutlineEdgeEnd(kSquare, c.offset, c.p), c.edgeEnd);
    }
}

TEST(PolygonGeometry, NearestOutlineEdgeOfNothingIsZero) {
    EXPECT_EQ(NearestOutlineEdgeEnd({}, DesignPoint{}, DesignPoint{5, 5}), 0u);
    const std::vector<DesignPoint> single = {{10, 10}};
    EXPECT_EQ(NearestOutlineEdgeEnd(single, DesignPoint{}, DesignPoint{5, 5}), 0u);
}

struct VertexOfEdgeCase {
    std::size_t edgeEnd;
    std::size_t vertex;
};

TEST(PolygonGeometry, OutlineEdgesBelongToTheVertexWhereTheirEdgeEnds) {
    // Three vertices; the edge into vertex 1 is bent and flattened into 22
    // outline points (1 to 22), so vertex 1 counts 23 points and vertex 2,
    // at outline point 23, counts 24.
    const std::vector<PolygonVertex> vertices = {{0, 0, 1, 0}, {100, 0, 23, 1}, {50, 80, 24, 0}};
    const VertexOfEdgeCase cases[] = {
        {0, 0},  {1, 1},  {12, 1}, {22, 1},
        {23, 2}, {24, 2}, {99, 2}, // past the end: the last vertex
    };
    for (const VertexOfEdgeCase& c : cases) {
        EXPECT_EQ(VertexOfOutlineEdge(vertices, c.edgeEnd), c.vertex) << "edge end " << c.edgeEnd;
    }
    EXPECT_EQ(VertexOfOutlineEdge({}, 3), 0u);
}

struct VertexCase {
    const char* label;
    DesignPoint offset;
    DesignPoint p;
    std::size_t vertex;
};

TEST(PolygonGeometry, NearestVertexTakesTheFirstOfEquals) {
    const std::vector<PolygonVertex> vertices = {
        {0, 0, 1, 0}, {100, 0, 2, 0}, {100, 100, 3, 0}, {0, 100, 4, 0}};
    const VertexCase cases[] = {
        {"on a vertex", {0, 0}, {100, 100}, 2},
        {"near one", {0, 0}, {90, 8}, 1},
        {"centre: all equal", {0, 0}, {50, 50}, 0},
        {"between the last two", {0, 0}, {50, 100}, 2},
        {"shifted by the offset", {-100, -100}, {-2, 1}, 2},
    };
    for (const VertexCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(NearestVertex(vertices, c.offset, c.p), c.vertex);
    }
    EXPECT_EQ(NearestVertex({}, DesignPoint{}, DesignPoint{1, 1}), 0u);
}

TEST(PolygonGeometry, EvenOddCountsCrossingsOfTheShiftedOutline) {
    const struct {
        DesignPoint p;
        bool inside;
    } cases[] = {{{50, 50}, true}, {{150, 50}, false}, {{50, -1}, false}, {{1, 99}, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(InsideEvenOdd(kSquare, DesignPoint{}, c.p), c.inside) << c.p.x << "," << c.p.y;
        const DesignPoint shifted{c.p.x + 300, c.p.y - 20};
        EXPECT_EQ(InsideEvenOdd(kSquare, DesignPoint{300, -20}, shifted), c.inside);
    }
    EXPECT_FALSE(InsideEvenOdd({}, DesignPoint{}, DesignPoint{}));
}

} // namespace
