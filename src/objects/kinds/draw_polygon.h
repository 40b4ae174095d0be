#pragma once

#include "model/document/drawing_object.h"
#include "objects/kinds/polygon_geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class ListOfStyles;
class ListOfFillStyles;

// Path types: typed bezier paths (text outlines) and the vertex polygons
// drawn with the tool.
inline constexpr int kPathTypeTool = 43;
inline constexpr int kPathTypeLegacy = 33;
inline constexpr int kPathTypeUnset = 46;
inline constexpr int kPathTypeBezier = 52;

// Choices of the polygon drawing panel: how the next edge is drawn.
inline constexpr int kDrawFree = 209;
inline constexpr int kDrawRightAngle = 210;
inline constexpr int kDrawFortyFive = 211;
inline constexpr int kDrawCurveIn = 212;
inline constexpr int kDrawCurveOut = 213;

// The edge code that a drawing choice gives the next edge.
constexpr int EdgeCodeForChoice(int choice) {
    switch (choice) {
    case kDrawCurveIn:
        return kEdgeCurveIn;
    case kDrawCurveOut:
        return kEdgeCurveOut;
    default:
        return kEdgeStraight;
    }
}

// Vertex handles are reported as this code plus the vertex number.
inline constexpr int kFirstVertexHandle = 65535;
constexpr HandleCode VertexHandle(std::size_t vertex) {
    return HandleCode{kFirstVertexHandle + static_cast<int>(vertex)};
}
// The selection frame, and the handles on it, stand this far outside the
// shape.
inline constexpr double kPolygonFrameMargin = 5.0;

// The free shape of a card: an open polyline, or a filled polygon, whose
// edges are straight or bent; also the outlines that texts are converted
// into. cornerA is the origin of the vertices and, once normalised, the
// top-left of the outline's bounds, with cornerB the bottom-right. While the
// tool draws, cornerB is the pointer.
// The class is spread over files by job: draw_polygon.cpp (the shape and
// hit testing), polygon_tool.cpp (drawing a new shape click by click),
// polygon_node_editing.cpp (handles and node commands), polygon_storage.cpp
// (the design file) and polygon_drawing.cpp (painting).
class CDrawPolygon : public CDrawingObject {
public:
    CDrawPolygon(COrvikDoc* owningCard, int type = kPathTypeTool);
    // A shape made elsewhere (text to curves): the style records are added to
    // the card's lists, an equal entry being reused.
    CDrawPolygon(COrvikDoc* owningCard, int type, std::vector<PolygonVertex> shape,
                 std::unique_ptr<ListOfStyles> line, std::unique_ptr<ListOfFillStyles> fill);
    // A copy for the same card; Clone makes one.
    CDrawPolygon(const CDrawPolygon&) = default;

    void WriteElement(CXMLWriter& writer, TextForm texts) const override;
    void ReadElement(CXMLReader& reader) override;
    // Unfilled shapes are near along their outline only, filled ones inside.
    double DistanceTo(DesignPoint p) const override;
    bool TouchesBox(const DesignRect& box) const override;
    bool HasPropertyPanel() const override;
    QString KindName() const override;
    ObjectKind KindCode() const override;
    void MarkUsedResources(TextForm texts) const override;
    void StartEditing(EditStart start) override;
    void StopEditing() override;
    void Invalidate(RepaintErase erase) override;
    void Draw(CContext& context, ObjectDrawMode mode) override;
    void DrawSelectionFrame(CContext& context, FrameLine line) override;
    void OnPointerMove(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    // The first click starts the shape; each further click adds a vertex.
    void OnLeftDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    void OnLeftDoubleClick(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    // The view opens the drawing menu; the click is always used.
    bool OnRightDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    // Node editing on a stored shape: bend or straighten the nearest edge,
    // add a vertex there, delete the nearest vertex. While drawing, the edge
    // commands choose how the next edge is drawn.
    void OnContextCommand(DesignPoint p, CommandId commandId) override;
    // Ends the shape at p, stores it on the card and hands over to the edit
    // tool.
    void CloseShape(DesignPoint p) override;
    MenuId ContextMenuId() const override;
    // kFirstVertexHandle + i on vertex i, else the frame's handles.
    HandleCode HandleAt(DesignPoint p) const override;
    // Moves a vertex, or scales the shape with the frame's handles.
    void DragHandle(HandleCode handle, double dx, double dy, PointerModifiers modifiers) override;
    HandleCode EditCursorAt(DesignPoint p) const override;
    void TakeCurrentDefaults() override;
    std::unique_ptr<CDrawingObject> Clone() const override;
    void Turn(DesignPoint centre, TurnDirection direction) override;
    CommandId ToolCommandId() const override;

    // Rebuilds the outline from the vertices.
    void Flatten();
    // Moves the origin to the top-left of the outline's bounds, keeping the
    // shape where it is, and sets cornerB to the bottom-right.
    void NormaliseOrigin();
    // The outline's bounds on the card; the point cornerA when it is empty.
    DesignRect OutlineBounds() const;
    // Even-odd test against the closed outline.
    bool ContainsPoint(DesignPoint p) const;

    bool fromText = false;
    int pathType;
    bool editing = false;
    std::uint16_t lineStyle = 0;
    std::uint16_t fillStyle = 0; // 0 no fill
    std::vector<PolygonVertex> vertices;
    std::vector<DesignPoint> outline; // relative to cornerA
    // The drawing panel's choice for the next edge.
    int drawingChoice = kDrawFree;

private:
    enum class Elbow { Unchosen, HorizontalFirst, VerticalFirst };

    DesignPoint LastVertex() const;
    // Keeps cornerB to the chosen angle against the last vertex, or picks
    // the way a right-angled edge turns.
    void ApplyAngleChoice();
    bool IsDrawing() const { return !awaitingFirstPoint; }

    Elbow elbow = Elbow::Unchosen;
};
