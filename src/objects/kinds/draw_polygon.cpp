// The shape of a polygon: construction, its outline and bounds, hit testing,
// copying and turning.
#include "objects/kinds/draw_polygon.h"

#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "model/document/object_kind_table.h"
#include "objects/kinds/line_utils.h"
#include "objects/kinds/style_defaults.h"

#include <algorithm>

namespace {

// Returned when nothing is close; also the cap on the edge search, so a shape with fewer than two
// outline points always reports it.
constexpr double kNotNear = 100.0;

std::uint16_t InitialLineStyle(const COrvikDoc* card, int type) {
    // Legacy paths start with style 1, tool and bezier paths take the card's current polygon
    // style, and every other type, kPathTypeUnset among them, starts with 0.
    if (type == kPathTypeLegacy) {
        return 1;
    }
    if (type == kPathTypeTool || type == kPathTypeBezier) {
        return CurrentLineStyleFor(card, kKindPolygon);
    }
    return 0;
}

} // namespace

CDrawPolygon::CDrawPolygon(COrvikDoc* owningCard, int type)
    : CDrawingObject(owningCard), pathType(type), lineStyle(InitialLineStyle(owningCard, type)) {
    awaitingFirstPoint = true;
}

CDrawPolygon::CDrawPolygon(COrvikDoc* owningCard, int type, std::vector<PolygonVertex> shape,
                           std::unique_ptr<ListOfStyles> line,
                           std::unique_ptr<ListOfFillStyles> fill)
    : CDrawPolygon(owningCard, type) {
    vertices = std::move(shape);
    // Without a card the style records are dropped and the styles set by the type stay.
    if (owningCard != nullptr) {
        lineStyle = static_cast<std::uint16_t>(owningCard->options.styles.Add(std::move(line), -1));
        fillStyle =
            static_cast<std::uint16_t>(owningCard->options.fillStyles.Add(std::move(fill), -1));
    }
    // The outline is built only after the vertices have been moved in.
    Flatten();
}

double CDrawPolygon::DistanceTo(DesignPoint p) const {
    if (fillStyle != 0) {
        // Filled shapes give no gradient: 0 on or inside the shape, otherwise kNotNear.
        return TouchesBox(DesignRect(p, p)) ? 0.0 : kNotNear;
    }
    double best = kNotNear;
    for (std::size_t i = 1; i < outline.size(); ++i) {
        // The outline is stored relative to cornerA, so each point is made absolute before
        // measuring.
        const CLineUtils edge(OffsetPoint(outline[i - 1], cornerA),
                              OffsetPoint(outline[i], cornerA));
        best = std::min(best, edge.nearest(p.x, p.y).distance);
    }
    return best;
}

bool CDrawPolygon::TouchesBox(const DesignRect& box) const {
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const CLineUtils edge(OffsetPoint(outline[i - 1], cornerA),
                              OffsetPoint(outline[i], cornerA));
        if (edge.touchesBox(box)) {
            return true;
        }
    }
    // Unfilled shapes outside drawing count only by their edges. Filled or editing shapes also
    // count when a corner of the box lies inside: a small box wholly inside a filled square
    // crosses no edge but still touches.
    if (fillStyle == 0 && !editing) {
        return false;
    }
    const DesignPoint corners[] = {
        {box.x1, box.y1}, {box.x2, box.y1}, {box.x2, box.y2}, {box.x1, box.y2}};
    return std::any_of(std::begin(corners), std::end(corners),
                       [this](DesignPoint corner) { return ContainsPoint(corner); });
}

bool CDrawPolygon::HasPropertyPanel() const {
    return true;
}

QString CDrawPolygon::KindName() const {
    return ObjectKindName(kKindPolygon);
}

ObjectKind CDrawPolygon::KindCode() const {
    return kKindPolygon;
}

std::unique_ptr<CDrawingObject> CDrawPolygon::Clone() const {
    auto copy = std::make_unique<CDrawPolygon>(*this);
    // The copy does not inherit the source's tool-drawing state or its elbow choice.
    copy->SetAwaitingFirstPoint(true);
    copy->elbow = Elbow::Unchosen;
    return copy;
}

void CDrawPolygon::Turn(DesignPoint centre, TurnDirection direction) {
    // The base object's turn, applied to one point at a time.
    CDrawingObject point;
    for (PolygonVertex& vertex : vertices) {
        point.SetCornerA(OffsetPoint(DesignPoint{vertex.x, vertex.y}, cornerA));
        point.SetCornerB(point.CornerA());
        point.Turn(centre, direction);
        vertex.x = point.CornerA().x - cornerA.x;
        vertex.y = point.CornerA().y - cornerA.y;
    }
    // The turn moves the bounds, so the origin and cornerB are recomputed.
    NormaliseOrigin();
}

CommandId CDrawPolygon::ToolCommandId() const {
    return ObjectKindOf(kKindPolygon).toolCommand;
}

void CDrawPolygon::Flatten() {
    outline.clear();
    DesignPoint start{};
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        PolygonVertex& vertex = vertices[i];
        const DesignPoint end{vertex.x, vertex.y};
        // The first vertex has no edge of its own to bend.
        if (pathType != kPathTypeBezier && i > 0 && vertex.segment != kEdgeStraight) {
            AppendCurvedEdge(outline, start, end, vertex.segment);
        } else {
            outline.push_back(end);
        }
        // One past this vertex's last outline point. Example: a straight vertex 0 gives 1; if
        // vertex 1's curve adds N points, it gives 1 + N.
        vertex.flatIndex = static_cast<int>(outline.size());
        start = end;
    }
}

DesignRect CDrawPolygon::OutlineBounds() const {
    if (outline.empty()) {
        return DesignRect(cornerA, cornerA);
    }
    const DesignPoint first = OffsetPoint(outline.front(), cornerA);
    DesignRect bounds(first, first);
    for (const DesignPoint& point : outline) {
        const DesignPoint absolute = OffsetPoint(point, cornerA);
        bounds.x1 = std::min(bounds.x1, absolute.x);
        bounds.y1 = std::min(bounds.y1, absolute.y);
        bounds.x2 = std::max(bounds.x2, absolute.x);
        bounds.y2 = std::max(bounds.y2, absolute.y);
    }
    return bounds;
}

void CDrawPolygon::NormaliseOrigin() {
    // The first Flatten measures the current vertices; the second rebuilds the outline after they
    // have moved.
    Flatten();
    const DesignRect bounds = OutlineBounds();
    // Example: cornerA (10, 10) with the outline's left edge at absolute x 12 gives shiftX = -2.
    // The vertices move left by 2 and cornerA.x becomes 12, so the shape stays put.
    const double shiftX = cornerA.x - bounds.x1;
    const double shiftY = cornerA.y - bounds.y1;
    for (PolygonVertex& vertex : vertices) {
        vertex.x += shiftX;
        vertex.y += shiftY;
    }
    cornerA = DesignPoint{bounds.x1, bounds.y1};
    cornerB = DesignPoint{bounds.x2, bounds.y2};
    Flatten();
}

bool CDrawPolygon::ContainsPoint(DesignPoint p) const {
    // The outline is treated as closed, and overlapping loops alternate between inside and
    // outside.
    return InsideEvenOdd(outline, cornerA, p);
}
