/*
 * Tests CDrawPolygon, whose vertices are stored relative to CornerA, each with a segment code for
 * the edge that ends at it. Flatten turns the vertices into the outline used for drawing and
 * picking; a bent edge is sampled there, while a typed Bezier path keeps its points. Context
 * commands act on the edge or vertex nearest a point: they bend, straighten, add or delete. The
 * tests also cover picking by fill, handles, scaling, turning, saving and reading, and drawing.
 */
#include "element_round_trip.h"
#include "support/object_picture.h"
#include "support/recording_owner.h"

#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_polygon.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class PolygonEditTest : public ::testing::Test {
protected:
    // A stored polygon through the given absolute points.
    CDrawPolygon& Polygon(const std::vector<DesignPoint>& points, std::uint16_t fill = 0) {
        polygon = std::make_unique<CDrawPolygon>(&card);
        polygon->SetCornerA(points.front());
        for (const DesignPoint& p : points) {
            polygon->vertices.push_back(
                PolygonVertex{p.x - points.front().x, p.y - points.front().y, 0, 0});
        }
        polygon->fillStyle = fill;
        polygon->NormaliseOrigin();
        return *polygon;
    }
    CDrawPolygon& Triangle(std::uint16_t fill = 0) {
        return Polygon({{0, 0}, {100, 0}, {50, 80}}, fill);
    }
    CDrawPolygon& Square() { return Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}); }

    RecordingOwner owner;
    COrvikDoc card{&owner};
    std::unique_ptr<CDrawPolygon> polygon;
};

// (80, 40) is nearest the edge from (100, 0) to (50, 80), which at y 40 passes x 75. Bending it
// out sets segment 2 and grows the outline from 3 to 24 points. Straightening brings it back to 3,
// and bending in sets segment 1.
TEST_F(PolygonEditTest, BentEdgeAddsTwentyTwoOutlinePoints) {
    CDrawPolygon& triangle = Triangle();
    ASSERT_EQ(triangle.outline.size(), 3u);
    // Nearest to the edge from (100, 0) to (50, 80), which ends at vertex 2.
    triangle.OnContextCommand({80, 40}, kCommandCurveOut);
    EXPECT_EQ(triangle.vertices[2].segment, 2);
    ASSERT_EQ(triangle.outline.size(), 2u + 22u);
    // The start repeated, 20 samples of which the first is the start, the end.
    EXPECT_EQ(triangle.outline[1], triangle.outline[2]);
    EXPECT_EQ(triangle.outline[2], triangle.outline[3]);
    EXPECT_EQ(triangle.outline.back(), (DesignPoint{50, 80}));
    EXPECT_EQ(triangle.vertices[2].flatIndex, 24);

    triangle.OnContextCommand({80, 40}, kCommandStraightEdge);
    EXPECT_EQ(triangle.outline.size(), 3u);
    triangle.OnContextCommand({80, 40}, kCommandCurveIn);
    EXPECT_EQ(triangle.vertices[2].segment, 1);
}

TEST_F(PolygonEditTest, CurvedEdgeSamplesFollowTheBezier) {
    CDrawPolygon& shape = Polygon({{0, 0}, {100, 100}});
    shape.vertices[1].segment = 1; // curve in: controls (50, 0) and (100, 50)
    shape.Flatten();
    ASSERT_EQ(shape.outline.size(), 23u);
    // t = 0.5: (0.125 * 0 + 0.375 * 50 + 0.375 * 100 + 0.125 * 100, ...)
    EXPECT_NEAR(shape.outline[12].x, 68.75, 1e-9);
    EXPECT_NEAR(shape.outline[12].y, 31.25, 1e-9);
}

// (20, 40) is nearest the closing edge from (50, 80) back to (0, 0), so the bend is refused and
// the outline keeps its 3 points.
TEST_F(PolygonEditTest, ClosingEdgeCannotBeBent) {
    CDrawPolygon& triangle = Triangle();
    triangle.OnContextCommand({20, 40}, kCommandCurveOut);
    for (const PolygonVertex& vertex : triangle.vertices) {
        EXPECT_EQ(vertex.segment, 0);
    }
    EXPECT_EQ(triangle.outline.size(), 3u);
}

// A triangle refuses to lose a vertex. The square loses (100, 100), nearest to (99, 98). The old
// vertex 3 at (0, 100) moves to index 2, and the bounds still reach (100, 100).
TEST_F(PolygonEditTest, DeletingNeedsAtLeastThreeVertices) {
    CDrawPolygon& triangle = Triangle();
    triangle.OnContextCommand({100, 0}, kCommandDeleteVertex);
    EXPECT_EQ(triangle.vertices.size(), 3u);

    CDrawPolygon& square = Square();
    square.OnContextCommand({99, 98}, kCommandDeleteVertex);
    ASSERT_EQ(square.vertices.size(), 3u);
    EXPECT_EQ(square.CornerB(), (DesignPoint{100, 100}));
    EXPECT_EQ(square.vertices[2].x, 0);
    EXPECT_EQ(square.vertices[2].y, 100);
}

// (100, 50) falls on the edge from (100, 0) to (100, 100), so it becomes vertex 2.
TEST_F(PolygonEditTest, AddingPutsTheVertexIntoTheNearestEdge) {
    CDrawPolygon& square = Square();
    square.OnContextCommand({100, 50}, kCommandAddVertex);
    ASSERT_EQ(square.vertices.size(), 5u);
    EXPECT_EQ(square.vertices[2].x, 100);
    EXPECT_EQ(square.vertices[2].y, 50);
    // Beyond the shape the bounds grow and the origin follows.
    square.OnContextCommand({-20, 50}, kCommandAddVertex);
    // The nearest edge is the closing one: the vertex goes in front.
    EXPECT_EQ(square.CornerA(), (DesignPoint{-20, 0}));
    EXPECT_EQ(square.vertices[0].x, 0);
    EXPECT_EQ(square.vertices[0].y, 50);
    EXPECT_EQ(square.vertices[1].x, 20);
}

TEST_F(PolygonEditTest, EmptyShapeIgnoresNodeCommands) {
    CDrawPolygon empty(&card);
    empty.OnContextCommand({0, 0}, kCommandAddVertex);
    EXPECT_TRUE(empty.vertices.empty());
}

// Unfilled, only drawn edges count: (50, 20) is 20 from the bottom edge, and (-20, 0) is 20 from
// the first vertex. (25, 40), on the missing closing edge, is more than 15 from any drawn edge.
// Filled, a point inside is at distance 0, while (90, 70) outside reports 100 rather than its
// distance to an edge.
TEST_F(PolygonEditTest, FillDecidesWhereTheShapeIsPicked) {
    CDrawPolygon& open = Triangle();
    EXPECT_EQ(open.DistanceTo({50, 20}), 20.0);
    EXPECT_EQ(open.DistanceTo({50, 2}), 2.0);
    EXPECT_FALSE(open.TouchesBox(DesignRect(45, 25, 55, 35)));
    // No closing segment: the open shape is not near its third side.
    EXPECT_EQ(open.DistanceTo({-20, 0}), 20.0);
    EXPECT_GT(open.DistanceTo({25, 40}), 15.0);

    CDrawPolygon& filled = Triangle(1);
    EXPECT_EQ(filled.DistanceTo({50, 30}), 0.0);
    EXPECT_EQ(filled.DistanceTo({90, 70}), 100.0);
    EXPECT_TRUE(filled.TouchesBox(DesignRect(45, 25, 55, 35)));
}

// Under even-odd filling, the central pentagon is crossed twice and counts as outside, while the
// tip near (50, 10) is inside and gets the move cursor.
TEST_F(PolygonEditTest, InsideTestIsEvenOdd) {
    // A five-pointed star drawn in one stroke: its centre is outside.
    CDrawPolygon& star = Polygon({{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}});
    EXPECT_FALSE(star.ContainsPoint({50, 50}));
    EXPECT_TRUE(star.ContainsPoint({50, 10}));
    EXPECT_FALSE(star.ContainsPoint({5, 5}));
    EXPECT_EQ(star.EditCursorAt({50, 10}), HandleCode::kMove);
}

// Vertex handles are tried first, so (101, -1) picks vertex 1 at (100, 0). (108, 40) hits the
// right frame handle. (90, 70) lies outside the triangle but within the frame and gives a move,
// and (200, 40) hits nothing.
TEST_F(PolygonEditTest, HandlesAreVerticesFirstThenTheFrame) {
    CDrawPolygon& triangle = Triangle();
    EXPECT_EQ(triangle.HandleAt({101, -1}), VertexHandle(1));
    EXPECT_EQ(triangle.EditCursorAt({101, -1}), HandleCode::kInside);
    // The frame runs from -5 to 105 and 85, handles outside it.
    EXPECT_EQ(triangle.HandleAt({108, 40}), HandleCode::kRight);
    EXPECT_EQ(triangle.HandleAt({90, 70}), HandleCode::kMove);
    EXPECT_EQ(triangle.HandleAt({200, 40}), HandleCode::kNone);
}

TEST_F(PolygonEditTest, FrameHandlesScaleWithoutMirroring) {
    CDrawPolygon& triangle = Triangle();
    // Dragging the right handle by 50 scales x by 150 / 100. Vertex 1 goes from 100 to 150, vertex
    // 2 from 50 to 75, and y is unchanged.
    triangle.DragHandle(HandleCode::kRight, 50, 0, PointerModifiers{});
    EXPECT_EQ(triangle.vertices[1].x, 150);
    EXPECT_EQ(triangle.vertices[2].x, 75);
    EXPECT_EQ(triangle.vertices[2].y, 80);
    EXPECT_EQ(triangle.CornerB(), (DesignPoint{150, 80}));

    triangle.DragHandle(VertexHandle(2), 0, 20, PointerModifiers{});
    EXPECT_EQ(triangle.vertices[2].y, 100);
    triangle.DragHandle(HandleCode::kMove, 10, 10, PointerModifiers{});
    EXPECT_EQ(triangle.CornerA(), (DesignPoint{10, 10}));
    EXPECT_EQ(triangle.vertices[1].x, 150);

    // Dragged across the opposite edge the width is taken unsigned.
    triangle.DragHandle(HandleCode::kRight, -300, 0, PointerModifiers{});
    EXPECT_EQ(triangle.vertices[1].x, 150);
}

TEST_F(PolygonEditTest, TurningThereAndBackRestoresTheShape) {
    CDrawPolygon& triangle = Triangle();
    const auto before = triangle.vertices;
    // A right turn swaps the 100 x 80 bounds to 80 x 100. Turning left about the same point then
    // restores the origin and every vertex exactly.
    triangle.Turn({30, 30}, TurnDirection::kRight);
    EXPECT_EQ(triangle.CornerB().x - triangle.CornerA().x, 80);
    EXPECT_EQ(triangle.CornerB().y - triangle.CornerA().y, 100);
    triangle.Turn({30, 30}, TurnDirection::kLeft);
    EXPECT_EQ(triangle.CornerA(), (DesignPoint{0, 0}));
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(triangle.vertices[i].x, before[i].x);
        EXPECT_EQ(triangle.vertices[i].y, before[i].y);
    }
}

TEST_F(PolygonEditTest, SaveLoadSaveGivesTheSameBytes) {
    CDrawPolygon& triangle = Triangle(1);
    triangle.SetName(QStringLiteral("三角"));
    triangle.OnContextCommand({80, 40}, kCommandCurveIn);
    triangle.Shift(12.5, 7);
    // The shift by (12.5, 7) is written divided by 5, as pos '2.5,1.4'. The relative vertices
    // (100, 0) and (50, 80) appear as '20,0' and '10,16', the bent one with arc='1'.
    const QByteArray bytes = ElementBytes(triangle);
    EXPECT_TRUE(bytes.contains("<POLYGON name='三角' pos='2.5,1.4' style='0' fill='1' type='43' "
                               "from=''>"))
        << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("<POINT pos='20,0' arc='0'/>"));
    EXPECT_TRUE(bytes.contains("<POINT pos='10,16' arc='1'/>"));

    // The element refers to its line and fill styles by load id. After ResetAllLoadIds, styles are
    // re-added under load ids 0 and 1 so the read polygon resolves them and writes the same bytes.
    card.options.ResetAllLoadIds();
    card.options.fillStyles.Add(std::make_unique<ListOfFillStyles>(0, CmykColour(0xFF000000)), 1);
    card.options.styles.Add(std::make_unique<ListOfStyles>(0, 762, CmykColour(0xFF000000)), 0);
    CDrawPolygon read(&card);
    EXPECT_EQ(ReadFirstElement(read, bytes), "POLYGON");
    EXPECT_EQ(read.vertices.size(), 3u);
    EXPECT_EQ(read.outline.size(), triangle.outline.size());
    EXPECT_EQ(read.CornerB(), triangle.CornerB());
    EXPECT_EQ(ElementBytes(read), bytes);
}

TEST_F(PolygonEditTest, FileWithoutTypeReadsAsAVertexPolygon) {
    const QByteArray file = "<?xml version='1.0'?><POLYGON pos='2,2' from='TEXT'>"
                            "<POINT pos='0,0' arc='0'/><POINT pos='20,0' arc='2'/>"
                            "<OTHER/><POINT pos='20,20' arc='0'/></POLYGON>";
    CDrawPolygon read(&card);
    // The missing type attribute leaves kPathTypeUnset, and from='TEXT' sets fromText. The unknown
    // <OTHER/> element is skipped. arc='2' bends the second edge, so the outline is 1 + 22 + 1
    // points, and pos 2 becomes CornerA.x 10.
    ReadFirstElement(read, file);
    EXPECT_EQ(read.pathType, kPathTypeUnset);
    EXPECT_TRUE(read.fromText);
    EXPECT_EQ(read.vertices.size(), 3u);
    EXPECT_EQ(read.outline.size(), 1u + 22u + 1u);
    EXPECT_EQ(read.CornerA().x, 10);
}

// An unfilled polygon is drawn open: two edges, no closing edge, no fill. Fill style 1 closes and
// fills it.
TEST_F(PolygonEditTest, DrawsClosedWhenFilledAndOpenOtherwise) {
    CDrawPolygon& open = Polygon({{10, 10}, {110, 10}, {60, 90}});
    QImage picture = PictureOf(open);
    EXPECT_TRUE(IsDark(picture, 60, 10)) << "first edge";
    EXPECT_TRUE(IsDark(picture, 85, 50)) << "second edge";
    EXPECT_TRUE(IsWhite(picture, 35, 50)) << "no closing edge";
    EXPECT_TRUE(IsWhite(picture, 60, 40)) << "no fill";

    CDrawPolygon& filled = Polygon({{10, 10}, {110, 10}, {60, 90}}, 1);
    picture = PictureOf(filled);
    EXPECT_TRUE(IsDark(picture, 60, 40)) << "inside";
    EXPECT_TRUE(IsWhite(picture, 20, 60)) << "outside";
}

// For a typed Bezier path, the outline keeps one point per vertex with no sampling. The solid fill
// passed in equals existing fill style 1, which is reused.
TEST_F(PolygonEditTest, TypedPathDrawsItsBeziers) {
    std::vector<PolygonVertex> path = {
        {0, 0, 0, 0}, {0, 80, 0, 2}, {100, 80, 0, 2}, {100, 0, 0, 2}, {50, 0, 0, 3}};
    CDrawPolygon outline(&card, kPathTypeBezier, path,
                         std::make_unique<ListOfStyles>(0, 762, CmykColour(0xFF000000)),
                         std::make_unique<ListOfFillStyles>(0, CmykColour(0xFF000000)));
    outline.SetCornerA({10, 10});
    EXPECT_EQ(outline.fillStyle, 1) << "the equal solid fill is reused";
    EXPECT_EQ(outline.outline.size(), path.size());
    const QImage picture = PictureOf(outline);
    EXPECT_TRUE(IsDark(picture, 60, 50)) << "inside the curve";
    EXPECT_TRUE(IsWhite(picture, 12, 85)) << "outside the curve";
}

TEST_F(PolygonEditTest, SelectionFrameMarksEveryVertex) {
    CDrawPolygon& triangle = Polygon({{20, 20}, {100, 20}, {60, 90}});
    // Drawn with its selection, a small square marks each vertex, and the frame is drawn 5 units
    // outside the shape.
    const QImage picture = PictureOf(triangle, 120, 120, true);
    // The square around the vertex (20, 20) covers 19..20 both ways.
    EXPECT_TRUE(IsDark(picture, 19, 19));
    EXPECT_TRUE(IsWhite(picture, 21, 19));
    EXPECT_TRUE(IsDark(picture, 60, 90));
    EXPECT_FALSE(IsWhite(picture, 14, 60)) << "the frame 5 units outside on the left";
}

} // namespace
