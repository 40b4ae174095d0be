// The polygon tool: the first click starts a shape, each further click adds
// a vertex, a double click (or "close shape") stores it on the card.
#include "objects/kinds/draw_polygon.h"

#include "model/document/card_document.h"
#include "model/document/edit_item.h"
#include "model/document/kind_codes.h"
#include "model/document/property_panels.h"
#include "objects/kinds/style_defaults.h"

#include <cmath>

// Only an existing object is edited in place, so only a new drawing resets the elbow. Which panel
// opens depends on that choice.
void CDrawPolygon::StartEditing(EditStart start) {
    awaitingFirstPoint = true;
    PublishLineStyle(document, kKindPolygon, lineStyle);
    PublishFillStyle(document, kKindPolygon, fillStyle);
    editing = start == EditStart::kExistingObject;
    if (!editing) {
        elbow = Elbow::Unchosen;
    }
    OpenPropertyPanel(editing ? PanelKind::kShape : PanelKind::kPolygonDrawing, document, *this);
}

void CDrawPolygon::StopEditing() {
    Invalidate(RepaintErase::kErase);
    // Read before editing is reset, so this closes the same panel kind that StartEditing opened.
    ClosePropertyPanel(editing ? PanelKind::kShape : PanelKind::kPolygonDrawing);
    editing = false;
}

// Only while drawing: cornerB follows the pointer, the outline is flattened, and the angle
// constraint is applied to cornerB.
void CDrawPolygon::OnPointerMove(DesignPoint p, DesignPoint, PointerModifiers) {
    if (!IsDrawing()) {
        return;
    }
    Invalidate(RepaintErase::kErase);
    cornerB = p;
    Flatten();
    ApplyAngleChoice();
    Invalidate(RepaintErase::kErase);
}

void CDrawPolygon::OnLeftDown(DesignPoint p, DesignPoint, PointerModifiers) {
    if (document != nullptr) {
        // Each click opens an undo level, including the two clicks that CloseShape sends.
        document->StartUndoLevel();
    }
    if (!IsDrawing()) {
        // The first click sets both corners to p and adds the first vertex at (0,0) relative to
        // cornerA.
        cornerA = p;
        cornerB = p;
        vertices.push_back(PolygonVertex{});
        awaitingFirstPoint = false;
        Flatten();
        return;
    }
    cornerB = p;
    ApplyAngleChoice();
    Invalidate(RepaintErase::kErase);
    DesignPoint added = cornerB;
    // A right-angle vertex goes at the elbow corner, truncated to whole units. Example: last
    // (3.7,2.2) and p (10.6,8.9) with horizontal first give (10,2).
    if (drawingChoice == kDrawRightAngle) {
        const DesignPoint last = LastVertex();
        added = elbow == Elbow::VerticalFirst ? DesignPoint{std::trunc(last.x), std::trunc(p.y)}
                                              : DesignPoint{std::trunc(p.x), std::trunc(last.y)};
    }
    const PolygonVertex vertex{added.x - cornerA.x, added.y - cornerA.y, 0,
                               EdgeCodeForChoice(drawingChoice)};
    // A click on the last vertex adds nothing, so repeated clicks at one place store one vertex.
    if (vertices.empty() || vertices.back().x != vertex.x || vertices.back().y != vertex.y) {
        vertices.push_back(vertex);
    }
    Flatten();
    Invalidate(RepaintErase::kErase);
    ApplyAngleChoice();
}

void CDrawPolygon::OnLeftDoubleClick(DesignPoint p, DesignPoint, PointerModifiers) {
    CloseShape(p);
}

bool CDrawPolygon::OnRightDown(DesignPoint, DesignPoint, PointerModifiers) {
    return true;
}

// Sends two clicks at p. In right-angle mode the first adds the elbow corner and the second adds
// p; in other modes the second is a duplicate and adds nothing.
void CDrawPolygon::CloseShape(DesignPoint p) {
    if (!IsDrawing()) {
        return;
    }
    OnLeftDown(p, p, PointerModifiers{});
    OnLeftDown(p, p, PointerModifiers{});
    if (document == nullptr) {
        return;
    }
    COrvikDoc& card = *document;
    // A single click is no shape: the tool starts over instead of storing an
    // invisible point.
    if (vertices.size() < 2) {
        Invalidate(RepaintErase::kErase);
        vertices.clear();
        outline.clear();
        awaitingFirstPoint = true;
        return;
    }
    // The shape is placed as a copy. The tool's own vertices and outline are then emptied, so it
    // is ready for the next shape while the copy is selected for editing.
    NormaliseOrigin();
    PlaceCopy();
    vertices.clear();
    outline.clear();
    SelectPlacedAndEdit(card);
}

void CDrawPolygon::TakeCurrentDefaults() {
    // Repaints before and after, since a new line width can change the area covered.
    Invalidate(RepaintErase::kErase);
    lineStyle = CurrentLineStyleFor(document, kKindPolygon);
    fillStyle = CurrentFillStyleFor(document, kKindPolygon);
    Invalidate(RepaintErase::kErase);
}

DesignPoint CDrawPolygon::LastVertex() const {
    if (vertices.empty()) {
        return cornerA;
    }
    return OffsetPoint(DesignPoint{vertices.back().x, vertices.back().y}, cornerA);
}

void CDrawPolygon::ApplyAngleChoice() {
    if (vertices.empty()) {
        return;
    }
    const DesignPoint last = LastVertex();
    // Vertical comes first when the pointer is straight above or below the last vertex, and
    // horizontal when it is on the same row or nothing is chosen yet. Otherwise the earlier choice
    // stays.
    if (drawingChoice == kDrawRightAngle) {
        if (cornerB.x == last.x) {
            elbow = Elbow::VerticalFirst;
        } else if (cornerB.y == last.y || elbow == Elbow::Unchosen) {
            elbow = Elbow::HorizontalFirst;
        }
    } else if (drawingChoice == kDrawFortyFive) {
        // With a = |dx|, b = |dy| and d = |a − b|, the pointer snaps to vertical, horizontal or
        // diagonal. Example from (0,0): the pointer (10,9) gives a 10, b 9, d 1, which snaps to
        // the diagonal (9,9); the pointer (10,2) gives b 2 < d 8, so y snaps to 0.
        const double a = std::abs(last.x - cornerB.x);
        const double b = std::abs(last.y - cornerB.y);
        const double d = std::abs(a - b);
        if (a < b && a < d) {
            cornerB.x = std::trunc(last.x);
        } else if (b < d) {
            cornerB.y = std::trunc(last.y);
        } else {
            cornerB.x = last.x < cornerB.x ? std::trunc(last.x + b) : std::trunc(last.x - b);
        }
    }
}
