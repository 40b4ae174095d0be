// Editing a stored polygon: its vertex handles, scaling by the frame, and the
// node commands of its context menu.
#include "objects/kinds/draw_polygon.h"

#include "model/document/command_ids.h"
#include "model/document/handle_codes.h"
#include "objects/kinds/resize_frame_hit.h"

#include <cmath>

namespace {

// Half the side of the square that grabs a vertex.
constexpr double kVertexHandleHalf = 2.0;

// Compares magnitudes, so dragging a side past its opposite still gives a positive factor. A zero
// or non-finite ratio leaves the axis unscaled. Example: width 20 to 30 gives 1.5.
double ScaleFactor(double newExtent, double oldExtent) {
    if (oldExtent == 0.0) {
        return 1.0;
    }
    const double factor = std::abs(newExtent) / std::abs(oldExtent);
    return std::isfinite(factor) ? factor : 1.0;
}

} // namespace

void CDrawPolygon::OnContextCommand(DesignPoint p, CommandId commandId) {
    // While drawing, the edge commands only choose how the next edge is drawn; adding and deleting
    // vertices are ignored.
    if (IsDrawing()) {
        switch (commandId) {
        case kCommandStraightEdge:
            drawingChoice = kDrawFree;
            break;
        case kCommandCurveIn:
            drawingChoice = kDrawCurveIn;
            break;
        case kCommandCurveOut:
            drawingChoice = kDrawCurveOut;
            break;
        default:
            break;
        }
        return;
    }
    const bool nodeCommand = commandId == kCommandCurveIn || commandId == kCommandCurveOut ||
                             commandId == kCommandStraightEdge || commandId == kCommandAddVertex ||
                             commandId == kCommandDeleteVertex;
    if (!nodeCommand) {
        return;
    }
    // Repaints before and after the change, so both the old and the new extents are redrawn.
    Invalidate(RepaintErase::kErase);
    if (vertices.empty() || outline.empty()) {
        return;
    }
    // The pointer is mapped to the nearest outline edge, then to the vertex whose edge contains
    // it.
    const std::size_t edge =
        VertexOfOutlineEdge(vertices, NearestOutlineEdgeEnd(outline, cornerA, p));
    switch (commandId) {
    case kCommandCurveIn:
    case kCommandCurveOut:
    case kCommandStraightEdge:
        // The closing edge cannot be bent.
        if (edge > 0) {
            vertices[edge].segment = commandId == kCommandCurveIn    ? kEdgeCurveIn
                                     : commandId == kCommandCurveOut ? kEdgeCurveOut
                                                                     : kEdgeStraight;
        }
        break;
    case kCommandAddVertex:
        // The new vertex goes before the vertex whose edge was hit, so it splits that edge. It is
        // stored relative to cornerA and is straight.
        vertices.insert(vertices.begin() + static_cast<std::ptrdiff_t>(edge),
                        PolygonVertex{p.x - cornerA.x, p.y - cornerA.y, 0, kEdgeStraight});
        break;
    default:
        // A triangle keeps all its vertices.
        if (vertices.size() > 3) {
            const std::size_t nearest = NearestVertex(vertices, cornerA, p);
            vertices.erase(vertices.begin() + static_cast<std::ptrdiff_t>(nearest));
        }
        break;
    }
    NormaliseOrigin();
    Invalidate(RepaintErase::kErase);
}

MenuId CDrawPolygon::ContextMenuId() const {
    return kPolygonContextMenu;
}

HandleCode CDrawPolygon::HandleAt(DesignPoint p) const {
    // Vertex handles take precedence over the frame. The first vertex within ±2 units wins, so the
    // lower index takes vertices that overlap.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (std::abs(p.x - (cornerA.x + vertices[i].x)) <= kVertexHandleHalf &&
            std::abs(p.y - (cornerA.y + vertices[i].y)) <= kVertexHandleHalf) {
            return VertexHandle(i);
        }
    }
    // Spans cornerA to cornerB, widened by the same margin as the drawn selection frame. A hit
    // inside it moves the shape.
    const DesignRect frame(cornerA.x - kPolygonFrameMargin, cornerA.y - kPolygonFrameMargin,
                           cornerB.x + kPolygonFrameMargin, cornerB.y + kPolygonFrameMargin);
    const HandleCode hit = ResizeFrameHitTest(frame, p);
    return hit == HandleCode::kInside ? HandleCode::kMove : hit;
}

void CDrawPolygon::DragHandle(HandleCode handle, double dx, double dy, PointerModifiers) {
    Invalidate(RepaintErase::kErase);
    // Handle codes from VertexHandle(0) upward index the vertices. An index past the last vertex
    // falls through to frame handling.
    if (handle >= VertexHandle(0)) {
        const std::size_t i =
            static_cast<std::size_t>(static_cast<int>(handle) - kFirstVertexHandle);
        if (i < vertices.size()) {
            vertices[i].x += dx;
            vertices[i].y += dy;
            Flatten();
            Invalidate(RepaintErase::kErase);
            return;
        }
    }
    // A frame drag scales every vertex by the ratio of the new box to the old one. Vertices are
    // relative to cornerA, so they follow the moved corner. Example: width 20 to 30 moves a vertex
    // at x 10 to x 15.
    const DesignRect before = Box();
    const DesignRect after = DragBoxHandle(before, handle, dx, dy);
    const double sx = ScaleFactor(after.Width(), before.Width());
    const double sy = ScaleFactor(after.Height(), before.Height());
    cornerA = DesignPoint{after.x1, after.y1};
    cornerB = DesignPoint{after.x2, after.y2};
    for (PolygonVertex& vertex : vertices) {
        vertex.x *= sx;
        vertex.y *= sy;
    }
    Flatten();
    Invalidate(RepaintErase::kErase);
}

// Over a vertex the cursor shows as inside. Over an empty part of the shape it shows as move.
HandleCode CDrawPolygon::EditCursorAt(DesignPoint p) const {
    const HandleCode handle = HandleAt(p);
    if (handle >= VertexHandle(0)) {
        return HandleCode::kInside;
    }
    if (handle == HandleCode::kNone && ContainsPoint(p)) {
        return HandleCode::kMove;
    }
    return handle;
}
