/*
 * These tests install a CDrawPolygon as the card's current tool and feed it pointer moves, presses
 * and double clicks in the order the pointer would produce them, then inspect the tool or the
 * polygon the card stores. Vertices are kept as offsets from CornerA, so the fixture turns them
 * into card points before comparing. The cases cover a closing double click that stores the shape,
 * selects it and hands over to the edit tool, and a lone double click that stores nothing. They
 * also cover the 45 degree and right angle snapping, bent edges flattening the outline, and style
 * defaults read from and written back to the card options.
 */
#include "support/recording_owner.h"

#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_polygon.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class PolygonToolTest : public ::testing::Test {
protected:
    // The card owns the tool; the returned reference points into the card's current tool and stays
    // usable only until another tool replaces it. The reference dynamic_cast throws std::bad_cast
    // if the current tool is not a polygon.
    CDrawPolygon& StartTool() {
        card.SetCurrentTool(std::make_unique<CDrawPolygon>(&card));
        return dynamic_cast<CDrawPolygon&>(*card.CurrentTool());
    }
    // The move comes first so the tool sees the pointer at p before the press, as with a real
    // click; the snapping choices act on the pointer position the moves report.
    static void Click(CDrawPolygon& tool, DesignPoint p) {
        tool.OnPointerMove(p, p, PointerModifiers{});
        tool.OnLeftDown(p, p, PointerModifiers{});
    }
    CDrawPolygon& Stored() { return dynamic_cast<CDrawPolygon&>(*card.Objects().back()); }
    // Adding CornerA to each offset gives card points: with CornerA (10, 10), the vertex offset
    // (100, 0) becomes (110, 10).
    static std::vector<DesignPoint> AbsoluteVertices(const CDrawPolygon& polygon) {
        std::vector<DesignPoint> points;
        for (const PolygonVertex& vertex : polygon.vertices) {
            points.push_back({polygon.CornerA().x + vertex.x, polygon.CornerA().y + vertex.y});
        }
        return points;
    }

    // The card is built with &owner, so owner must be declared first: members are initialised in
    // declaration order and destroyed in reverse.
    RecordingOwner owner;
    COrvikDoc card{&owner};
};

// The repeated press at (60, 90) must not add a fourth vertex, and the stored box is the span of
// the points: min (10, 10), max (110, 90).
TEST_F(PolygonToolTest, TriangleOfThreeClicksAndADoubleClickHasThreeVertices) {
    CDrawPolygon& tool = StartTool();
    Click(tool, {10, 10});
    Click(tool, {110, 10});
    Click(tool, {60, 90});
    // A double click arrives after the press of its first click.
    tool.OnLeftDown({60, 90}, {60, 90}, PointerModifiers{});
    tool.OnLeftDoubleClick({60, 90}, {60, 90}, PointerModifiers{});

    ASSERT_EQ(card.Objects().size(), 1u);
    CDrawPolygon& triangle = Stored();
    EXPECT_EQ(AbsoluteVertices(triangle),
              (std::vector<DesignPoint>{{10, 10}, {110, 10}, {60, 90}}));
    EXPECT_EQ(triangle.CornerA(), (DesignPoint{10, 10}));
    EXPECT_EQ(triangle.CornerB(), (DesignPoint{110, 90}));
    EXPECT_EQ(triangle.pathType, kPathTypeTool);
    EXPECT_EQ(card.SoleSelection(), &triangle);
    EXPECT_EQ(card.CurrentTool()->KindCode(), kKindEditTool);
}

// With a single point there is no shape, so the tool stays current and its vertex list is emptied.
TEST_F(PolygonToolTest, ADoubleClickAloneStoresNothing) {
    CDrawPolygon& tool = StartTool();
    tool.OnLeftDown({10, 10}, {10, 10}, PointerModifiers{});
    tool.OnLeftDoubleClick({10, 10}, {10, 10}, PointerModifiers{});
    EXPECT_TRUE(card.Objects().empty());
    EXPECT_EQ(card.CurrentTool(), &tool);
    EXPECT_TRUE(tool.vertices.empty());
}

// From the last vertex at (0, 0), the expected points keep the pointer's signs and snap it: (12,
// 80) goes to (0, 80), (80, -9) to (80, 0), and (50, 40) and (-50, 40) to the diagonal at the
// smaller size, 40.
TEST_F(PolygonToolTest, FortyFiveDegreeChoiceSnapsThePointer) {
    struct Case {
        const char* what;
        DesignPoint pointer;
        DesignPoint snapped;
    };
    const Case cases[] = {
        {"steep: vertical", {12, 80}, {0, 80}},
        {"flat: horizontal", {80, -9}, {80, 0}},
        {"near diagonal, to the right", {50, 40}, {40, 40}},
        {"near diagonal, to the left", {-50, 40}, {-40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts a new tool; the tool from the previous case has been replaced and is
        // not touched again.
        CDrawPolygon& tool = StartTool();
        tool.drawingChoice = kDrawFortyFive;
        tool.OnLeftDown({0, 0}, {0, 0}, PointerModifiers{});
        tool.OnPointerMove(c.pointer, c.pointer, PointerModifiers{});
        // Before the press, CornerB holds the snapped preview point, and the press stores the same
        // point as the new vertex.
        EXPECT_EQ(tool.CornerB(), c.snapped);
        tool.OnLeftDown(c.pointer, c.pointer, PointerModifiers{});
        EXPECT_EQ(AbsoluteVertices(tool).back(), c.snapped);
    }
}

TEST_F(PolygonToolTest, RightAngleChoiceAddsTheElbowCorner) {
    CDrawPolygon& tool = StartTool();
    tool.drawingChoice = kDrawRightAngle;
    Click(tool, {0, 0});
    // Nothing chosen yet: horizontal first.
    Click(tool, {40.7, 30.2});
    // Passing exactly below the last vertex (40, 0) turns the next elbow
    // vertical.
    tool.OnPointerMove({40, 90}, {40, 90}, PointerModifiers{});
    // The expected points show the fractions dropped: the click at 40.7 gives the elbow at x 40,
    // and the press at 90.6 gives y 90.
    tool.OnLeftDown({70.9, 90.6}, {70.9, 90.6}, PointerModifiers{});
    EXPECT_EQ(AbsoluteVertices(tool), (std::vector<DesignPoint>{{0, 0}, {40, 0}, {40, 90}}));
}

TEST_F(PolygonToolTest, DrawingChoiceBendsTheNextEdge) {
    CDrawPolygon& tool = StartTool();
    Click(tool, {0, 0});
    tool.OnContextCommand({0, 0}, kCommandCurveOut);
    EXPECT_EQ(tool.drawingChoice, kDrawCurveOut);
    Click(tool, {100, 100});
    tool.OnContextCommand({0, 0}, kCommandStraightEdge);
    Click(tool, {200, 100});
    ASSERT_EQ(tool.vertices.size(), 3u);
    EXPECT_EQ(tool.vertices[1].segment, 2);
    EXPECT_EQ(tool.vertices[2].segment, 0);
    // The outline counts the start point, 22 flattened points for the bent edge into vertex 1, and
    // one point for the straight edge into vertex 2.
    EXPECT_EQ(tool.outline.size(), 1u + 22u + 1u);
}

// The line style comes from the card on construction; StartEditing with kNewTool writes the tool's
// fill back to the card. A legacy path type also takes the card's line style, while an unset one
// keeps 0.
TEST_F(PolygonToolTest, DefaultsComeFromTheCardAndGoBackToIt) {
    card.options.currentLineStyle[kKindPolygon] = 1;
    CDrawPolygon& tool = StartTool();
    EXPECT_EQ(tool.lineStyle, 1);
    tool.fillStyle = 1;
    tool.StartEditing(EditStart::kNewTool);
    EXPECT_EQ(card.options.currentFill[kKindPolygon], 1);
    EXPECT_EQ(CDrawPolygon(&card, kPathTypeLegacy).lineStyle, 1);
    EXPECT_EQ(CDrawPolygon(&card, kPathTypeUnset).lineStyle, 0);
}

} // namespace
