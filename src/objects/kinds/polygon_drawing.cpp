// Painting a polygon: the shape, the edge that follows the pointer while the
// tool draws, and the selection frame with its vertex marks.
#include "objects/kinds/draw_polygon.h"

#include "model/document/card_document.h"
#include "render/context/context.h"

#include <algorithm>

namespace {

// The margin that RepaintArea adds around the repainted area.
constexpr int kRepaintMargin = 40;

} // namespace

// Repaints the union of the normalised box and the outline's bounds, so outline points beyond the
// corners are erased too. Does nothing while the polygon has no document.
void CDrawPolygon::Invalidate(RepaintErase erase) {
    if (document == nullptr) {
        return;
    }
    DesignRect area = Box().Normalised();
    const DesignRect bounds = OutlineBounds();
    area.x1 = std::min(area.x1, bounds.x1);
    area.y1 = std::min(area.y1, bounds.y1);
    area.x2 = std::max(area.x2, bounds.x2);
    area.y2 = std::max(area.y2, bounds.y2);
    document->RepaintArea(area, erase, kRepaintMargin);
}

void CDrawPolygon::Draw(CContext& context, ObjectDrawMode) {
    if (document == nullptr) {
        return;
    }
    context.SelectLineStyle(document->options.styles.Get(lineStyle));
    context.GetDC().SetDrawMode(DrawMode::CopyPen);
    const ListOfFillStyles* fill = nullptr;
    const ListOfFillStyles& fillRecord = document->options.fillStyles.Get(fillStyle);
    // Fill style 0, or a style whose index is kFillNone, leaves fill null, and null means no fill.
    if (fillStyle != 0 && fillRecord.fillIndex != kFillNone) {
        fill = &fillRecord;
    }
    // Typed bezier paths are drawn from the vertices with their path verbs, not from the flattened
    // outline. They also return before any pending edge is drawn.
    if (pathType == kPathTypeBezier) {
        std::vector<PathPoint> path;
        path.reserve(vertices.size());
        for (const PolygonVertex& vertex : vertices) {
            path.push_back(PathPoint{vertex.x, vertex.y, vertex.segment});
        }
        context.PathAt(path, cornerA.x, cornerA.y, fill);
        return;
    }
    // While the tool is drawing, the outline is stroked without fill, and the pending edge is
    // added after it.
    if (fill && !IsDrawing()) {
        context.PolygonAt(outline, cornerA.x, cornerA.y, fill);
        return;
    }
    context.PolygonAt(outline, cornerA.x, cornerA.y, nullptr);
    if (!IsDrawing()) {
        return;
    }
    // The edge that the next click would add follows the pointer.
    const DesignPoint last = outline.empty() ? DesignPoint{} : outline.back();
    // The outline holds points relative to cornerA, so the pointer is made relative too; an empty
    // outline starts at the origin, that is, cornerA.
    const DesignPoint pointer = cornerB - cornerA;
    std::vector<DesignPoint> pending;
    if (drawingChoice == kDrawCurveIn || drawingChoice == kDrawCurveOut) {
        AppendCurvedEdge(pending, last, pointer, EdgeCodeForChoice(drawingChoice));
    } else {
        pending.push_back(last);
        // The elbow sets the corner of the bend. Example: last point (0,0) and pointer (10,5) give
        // the corner (10,0) when horizontal comes first, and (0,5) when vertical comes first.
        if (drawingChoice == kDrawRightAngle) {
            pending.push_back(elbow == Elbow::VerticalFirst ? DesignPoint{last.x, pointer.y}
                                                            : DesignPoint{pointer.x, last.y});
        }
        pending.push_back(pointer);
    }
    context.PolygonAt(pending, cornerA.x, cornerA.y, nullptr);
}

void CDrawPolygon::DrawSelectionFrame(CContext& context, FrameLine line) {
    context.SelectBrush(ScreenColour(), 0);
    context.SelectPen(0, 0, ScreenColour());
    const double scale = context.GetZoom();
    // Up to zoom 4 the mark's half side is 1 unit; above that it is 4/zoom, so half × zoom stays 4
    // (zoom 8 gives 0.5).
    const double half = scale > 4.0 ? 4.0 / scale : 1.0;
    for (const PolygonVertex& vertex : vertices) {
        const double x = cornerA.x + vertex.x;
        const double y = cornerA.y + vertex.y;
        context.Rectangle(DesignRect(x - half, y - half, x + half, y + half));
    }
    NormaliseOrigin();
    DesignRect frame = Box();
    // The same margin that HandleAt uses for its resize frame, so the drawn frame and the
    // grabbable frame match.
    frame.Inflate(kPolygonFrameMargin, kPolygonFrameMargin, kPolygonFrameMargin,
                  kPolygonFrameMargin);
    context.DrawTracker(frame, line);
}
