#include "objects/kinds/draw_polygon.h"

#include "document/card_document.h"
#include "document/edit_item.h"
#include "document/handle_codes.h"
#include "document/kind_codes.h"
#include "objects/kinds/line_utils.h"
#include "objects/kinds/polygon_geometry.h"
#include "objects/kinds/resize_frame_hit.h"
#include "objects/kinds/style_defaults.h"
#include "render/context/context.h"
#include "storage/streams/xml_reader.h"
#include "storage/streams/xml_writer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNotNear = 100.0;
constexpr int kRepaintMargin = 40;
constexpr int kPolygonContextMenu = 137;
constexpr int kPolygonToolCommand = 32821;
// Node commands of the polygon menus.
constexpr int kCommandCurveIn = 32828;
constexpr int kCommandCurveOut = 32829;
constexpr int kCommandStraight = 32830;
constexpr int kCommandAddVertex = 32836;
constexpr int kCommandDeleteVertex = 32837;
// Half the side of the square that grabs a vertex.
constexpr double kVertexHandleHalf = 2.0;
// The selection frame stands this far outside the shape.
constexpr double kFrameMargin = 5.0;

std::uint16_t InitialLineStyle(const COrvikDoc* card, int type) {
    if (type == kPathTypeLegacy) {
        return 1;
    }
    if (type == kPathTypeTool || type == kPathTypeBezier) {
        return CurrentLineStyleFor(card, kKindPolygon);
    }
    return 0;
}

int EdgeCodeForChoice(int choice) {
    switch (choice) {
    case kDrawCurveIn:
        return kEdgeCurveIn;
    case kDrawCurveOut:
        return kEdgeCurveOut;
    default:
        return kEdgeStraight;
    }
}

double ScaleFactor(double newExtent, double oldExtent) {
    if (oldExtent == 0.0) {
        return 1.0;
    }
    const double factor = std::abs(newExtent) / std::abs(oldExtent);
    return std::isfinite(factor) ? factor : 1.0;
}

DesignPoint Offset(DesignPoint p, DesignPoint by) {
    return DesignPoint{p.x + by.x, p.y + by.y};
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
    if (owningCard != nullptr) {
        lineStyle = static_cast<std::uint16_t>(owningCard->options.styles.Add(std::move(line), -1));
        fillStyle =
            static_cast<std::uint16_t>(owningCard->options.fillStyles.Add(std::move(fill), -1));
    }
    Flatten();
}

void CDrawPolygon::WriteElement(CXMLWriter& writer, bool) {
    writer.OpenElement("POLYGON");
    writer.WriteAttribute("name", name);
    writer.WriteAttribute("pos", cornerA);
    writer.WriteAttribute("style", static_cast<int>(lineStyle));
    writer.WriteAttribute("fill", static_cast<int>(fillStyle));
    writer.WriteAttribute("type", pathType);
    writer.WriteAttribute("from", fromText ? QStringLiteral("text") : QString());
    for (const PolygonVertex& vertex : vertices) {
        writer.OpenElement("POINT");
        writer.WriteAttribute("pos", DesignPoint{vertex.x, vertex.y});
        writer.WriteAttribute("arc", vertex.segment);
        writer.CloseElement();
    }
    writer.CloseElement();
}

void CDrawPolygon::ReadElement(CXMLReader& reader) {
    reader.ReadAttribute("name", name);
    reader.ReadAttribute("pos", cornerA);
    int styleId = lineStyle;
    int fillId = fillStyle;
    reader.ReadAttribute("style", styleId);
    reader.ReadAttribute("fill", fillId);
    pathType = 0;
    reader.ReadAttribute("type", pathType);
    QString from;
    reader.ReadAttribute("from", from);
    fromText = from.compare(QStringLiteral("text"), Qt::CaseInsensitive) == 0;

    vertices.clear();
    reader.EnterChildren();
    QString element;
    while (reader.NextElement(element)) {
        if (element != QStringLiteral("POINT")) {
            continue;
        }
        DesignPoint position;
        PolygonVertex vertex;
        reader.ReadAttribute("pos", position);
        reader.ReadAttribute("arc", vertex.segment);
        vertex.x = position.x;
        vertex.y = position.y;
        vertices.push_back(vertex);
    }
    reader.LeaveChildren();

    if (document != nullptr) {
        lineStyle = static_cast<std::uint16_t>(document->options.styles.FindLoadId(styleId));
        fillStyle = static_cast<std::uint16_t>(document->options.fillStyles.FindLoadId(fillId));
    }
    if (pathType == 0) {
        pathType = kPathTypeUnset;
    }
    NormaliseOrigin();
}

double CDrawPolygon::DistanceTo(DesignPoint p) {
    if (fillStyle != 0) {
        return TouchesBox(p.x, p.x, p.y, p.y) ? 0.0 : kNotNear;
    }
    double best = kNotNear;
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const CLineUtils edge(Offset(outline[i - 1], cornerA), Offset(outline[i], cornerA));
        best = std::min(best, edge.nearest(p.x, p.y).distance);
    }
    return best;
}

bool CDrawPolygon::TouchesBox(double left, double right, double top, double bottom) {
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const CLineUtils edge(Offset(outline[i - 1], cornerA), Offset(outline[i], cornerA));
        if (edge.touchesBox(left, right, top, bottom)) {
            return true;
        }
    }
    if (fillStyle == 0 && !editing) {
        return false;
    }
    const DesignPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    return std::any_of(std::begin(corners), std::end(corners),
                       [this](DesignPoint corner) { return ContainsPoint(corner); });
}

bool CDrawPolygon::HasPropertyPanel() {
    return true;
}

QString CDrawPolygon::KindName() {
    return QStringLiteral("Polygon");
}

int CDrawPolygon::KindCode() {
    return kKindPolygon;
}

void CDrawPolygon::MarkUsedResources(bool) {
    if (document != nullptr) {
        document->options.styles.MarkUsed(lineStyle);
        document->options.fillStyles.MarkUsed(fillStyle);
    }
}

void CDrawPolygon::StartEditing(bool editingExisting) {
    awaitingFirstPoint = true;
    PublishLineStyle(document, kKindPolygon, lineStyle);
    PublishFillStyle(document, kKindPolygon, fillStyle);
    editing = editingExisting;
    if (!editingExisting) {
        elbow = Elbow::Unchosen;
    }
}

void CDrawPolygon::StopEditing() {
    Invalidate(true);
    editing = false;
}

void CDrawPolygon::Invalidate(bool erase) {
    if (document == nullptr) {
        return;
    }
    DesignRect area = Box().Normalised();
    const DesignRect bounds = OutlineBounds();
    area.x1 = std::min(area.x1, bounds.x1);
    area.y1 = std::min(area.y1, bounds.y1);
    area.x2 = std::max(area.x2, bounds.x2);
    area.y2 = std::max(area.y2, bounds.y2);
    document->RepaintArea(area.x1, area.y1, area.x2, area.y2, erase, kRepaintMargin, false);
}

void CDrawPolygon::Draw(CContext& context, int) {
    if (document == nullptr) {
        return;
    }
    context.SelectLineStyle(document->options.styles.Get(lineStyle));
    context.GetDC().SetDrawMode(DrawMode::CopyPen);
    const ListOfFillStyles* fill = nullptr;
    const ListOfFillStyles& fillRecord = document->options.fillStyles.Get(fillStyle);
    if (fillStyle != 0 && fillRecord.fillIndex != kFillNone) {
        fill = &fillRecord;
    }
    if (pathType == kPathTypeBezier) {
        std::vector<PathPoint> path;
        path.reserve(vertices.size());
        for (const PolygonVertex& vertex : vertices) {
            path.push_back(PathPoint{vertex.x, vertex.y, vertex.segment});
        }
        context.PathAt(path, cornerA.x, cornerA.y, fill);
        return;
    }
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
    const DesignPoint pointer{cornerB.x - cornerA.x, cornerB.y - cornerA.y};
    std::vector<DesignPoint> pending;
    if (drawingChoice == kDrawCurveIn || drawingChoice == kDrawCurveOut) {
        AppendCurvedEdge(pending, last, pointer, EdgeCodeForChoice(drawingChoice));
    } else {
        pending.push_back(last);
        if (drawingChoice == kDrawRightAngle) {
            pending.push_back(elbow == Elbow::VerticalFirst ? DesignPoint{last.x, pointer.y}
                                                            : DesignPoint{pointer.x, last.y});
        }
        pending.push_back(pointer);
    }
    context.PolygonAt(pending, cornerA.x, cornerA.y, nullptr);
}

void CDrawPolygon::DrawSelectionFrame(CContext& context, bool flag) {
    context.SelectBrush(0, 0);
    context.SelectPen(0, 0, 0);
    const double scale = context.GetZoom();
    const double half = scale > 4.0 ? 4.0 / scale : 1.0;
    for (const PolygonVertex& vertex : vertices) {
        const double x = cornerA.x + vertex.x;
        const double y = cornerA.y + vertex.y;
        context.Rectangle(DesignRect(x - half, y - half, x + half, y + half));
    }
    NormaliseOrigin();
    DesignRect frame = Box();
    frame.Inflate(kFrameMargin, kFrameMargin, kFrameMargin, kFrameMargin);
    context.DrawTracker(frame, flag);
}

void CDrawPolygon::OnPointerMove(DesignPoint p, DesignPoint) {
    if (!IsDrawing()) {
        return;
    }
    Invalidate(true);
    cornerB = p;
    Flatten();
    ApplyAngleChoice();
    Invalidate(true);
}

void CDrawPolygon::OnLeftDown(DesignPoint p, DesignPoint) {
    if (document != nullptr) {
        document->StartUndoLevel();
    }
    if (!IsDrawing()) {
        cornerA = p;
        cornerB = p;
        vertices.push_back(PolygonVertex{});
        awaitingFirstPoint = false;
        Flatten();
        return;
    }
    cornerB = p;
    ApplyAngleChoice();
    Invalidate(true);
    DesignPoint added = cornerB;
    if (drawingChoice == kDrawRightAngle) {
        const DesignPoint last = LastVertex();
        added = elbow == Elbow::VerticalFirst ? DesignPoint{std::trunc(last.x), std::trunc(p.y)}
                                              : DesignPoint{std::trunc(p.x), std::trunc(last.y)};
    }
    const PolygonVertex vertex{added.x - cornerA.x, added.y - cornerA.y, 0,
                               EdgeCodeForChoice(drawingChoice)};
    if (vertices.empty() || vertices.back().x != vertex.x || vertices.back().y != vertex.y) {
        vertices.push_back(vertex);
    }
    Flatten();
    Invalidate(true);
    ApplyAngleChoice();
}

void CDrawPolygon::OnLeftDoubleClick(DesignPoint p, DesignPoint) {
    CloseShape(p);
}

bool CDrawPolygon::OnRightDown(DesignPoint, DesignPoint) {
    return true;
}

void CDrawPolygon::OnContextCommand(DesignPoint p, int commandId) {
    if (IsDrawing()) {
        switch (commandId) {
        case kCommandStraight:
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
                             commandId == kCommandStraight || commandId == kCommandAddVertex ||
                             commandId == kCommandDeleteVertex;
    if (!nodeCommand) {
        return;
    }
    Invalidate(true);
    if (vertices.empty() || outline.empty()) {
        return;
    }
    // The nearest edge, starting with the closing one; its number is that of
    // the vertex where it ends, and a tie goes to the later edge.
    double nearestEdgeDistance =
        CLineUtils(Offset(outline.back(), cornerA), Offset(outline.front(), cornerA))
            .nearest(p.x, p.y)
            .distance;
    std::size_t edgeEnd = 0;
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const double distance =
            CLineUtils(Offset(outline[i - 1], cornerA), Offset(outline[i], cornerA))
                .nearest(p.x, p.y)
                .distance;
        if (distance <= nearestEdgeDistance) {
            nearestEdgeDistance = distance;
            edgeEnd = i;
        }
    }
    std::size_t edge = 0;
    while (edge < vertices.size() && vertices[edge].flatIndex <= static_cast<int>(edgeEnd)) {
        ++edge;
    }
    edge = std::min(edge, vertices.size() - 1);

    std::size_t nearestVertex = 0;
    double nearestVertexSquare = -1.0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const double dx = cornerA.x + vertices[i].x - p.x;
        const double dy = cornerA.y + vertices[i].y - p.y;
        const double square = dx * dx + dy * dy;
        if (nearestVertexSquare < 0.0 || square < nearestVertexSquare) {
            nearestVertexSquare = square;
            nearestVertex = i;
        }
    }

    switch (commandId) {
    case kCommandCurveIn:
    case kCommandCurveOut:
    case kCommandStraight:
        // The closing edge cannot be bent.
        if (edge > 0) {
            vertices[edge].segment = commandId == kCommandCurveIn    ? kEdgeCurveIn
                                     : commandId == kCommandCurveOut ? kEdgeCurveOut
                                                                     : kEdgeStraight;
        }
        break;
    case kCommandAddVertex:
        vertices.insert(vertices.begin() + static_cast<std::ptrdiff_t>(edge),
                        PolygonVertex{p.x - cornerA.x, p.y - cornerA.y, 0, kEdgeStraight});
        break;
    default:
        // A triangle keeps all its vertices.
        if (vertices.size() > 3) {
            vertices.erase(vertices.begin() + static_cast<std::ptrdiff_t>(nearestVertex));
        }
        break;
    }
    NormaliseOrigin();
    Invalidate(true);
}

void CDrawPolygon::CloseShape(DesignPoint p) {
    if (!IsDrawing()) {
        return;
    }
    OnLeftDown(p, p);
    OnLeftDown(p, p);
    if (document == nullptr) {
        return;
    }
    COrvikDoc& card = *document;
    // A single click is no shape: the tool starts over instead of storing an
    // invisible point.
    if (vertices.size() < 2) {
        Invalidate(true);
        vertices.clear();
        outline.clear();
        awaitingFirstPoint = true;
        return;
    }
    NormaliseOrigin();
    Duplicate(true);
    vertices.clear();
    outline.clear();
    card.DeselectAll();
    card.Select(card.TopObject());
    // Replacing the tool destroys this object when it is the card's tool.
    card.SetCurrentTool(MakeEditTool(card));
}

int CDrawPolygon::ContextMenuId() {
    return kPolygonContextMenu;
}

int CDrawPolygon::HandleAt(DesignPoint p) {
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (std::abs(p.x - (cornerA.x + vertices[i].x)) <= kVertexHandleHalf &&
            std::abs(p.y - (cornerA.y + vertices[i].y)) <= kVertexHandleHalf) {
            return kFirstVertexHandle + static_cast<int>(i);
        }
    }
    const DesignRect frame(cornerA.x - kFrameMargin, cornerA.y - kFrameMargin,
                           cornerB.x + kFrameMargin, cornerB.y + kFrameMargin);
    const int hit = ResizeFrameHitTest(frame, p);
    return hit == kHandleInside ? kHandleMove : hit;
}

void CDrawPolygon::DragHandle(int handle, double dx, double dy) {
    Invalidate(true);
    if (handle >= kFirstVertexHandle) {
        const std::size_t i = static_cast<std::size_t>(handle - kFirstVertexHandle);
        if (i < vertices.size()) {
            vertices[i].x += dx;
            vertices[i].y += dy;
            Flatten();
            Invalidate(true);
            return;
        }
    }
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
    Invalidate(true);
}

int CDrawPolygon::EditCursorAt(DesignPoint p) {
    const int handle = HandleAt(p);
    if (handle >= kFirstVertexHandle) {
        return kHandleInside;
    }
    if (handle == kHandleNone && ContainsPoint(p)) {
        return kHandleMove;
    }
    return handle;
}

void CDrawPolygon::TakeCurrentDefaults() {
    Invalidate(true);
    lineStyle = CurrentLineStyleFor(document, kKindPolygon);
    fillStyle = CurrentFillStyleFor(document, kKindPolygon);
    Invalidate(true);
}

std::unique_ptr<CDrawingObject> CDrawPolygon::Duplicate(bool add) {
    auto copy = std::make_unique<CDrawPolygon>(*this);
    copy->awaitingFirstPoint = true;
    copy->elbow = Elbow::Unchosen;
    return DeliverCopy(std::move(copy), add);
}

void CDrawPolygon::Turn(DesignPoint centre, int direction) {
    // The base object's turn, applied to one point at a time.
    CDrawingObject point;
    for (PolygonVertex& vertex : vertices) {
        point.cornerA = Offset(DesignPoint{vertex.x, vertex.y}, cornerA);
        point.cornerB = point.cornerA;
        point.Turn(centre, direction);
        vertex.x = point.cornerA.x - cornerA.x;
        vertex.y = point.cornerA.y - cornerA.y;
    }
    NormaliseOrigin();
}

int CDrawPolygon::ToolCommandId() {
    return kPolygonToolCommand;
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
        vertex.flatIndex = static_cast<int>(outline.size());
        start = end;
    }
}

DesignRect CDrawPolygon::OutlineBounds() const {
    if (outline.empty()) {
        return DesignRect(cornerA, cornerA);
    }
    const DesignPoint first = Offset(outline.front(), cornerA);
    DesignRect bounds(first, first);
    for (const DesignPoint& point : outline) {
        const DesignPoint absolute = Offset(point, cornerA);
        bounds.x1 = std::min(bounds.x1, absolute.x);
        bounds.y1 = std::min(bounds.y1, absolute.y);
        bounds.x2 = std::max(bounds.x2, absolute.x);
        bounds.y2 = std::max(bounds.y2, absolute.y);
    }
    return bounds;
}

void CDrawPolygon::NormaliseOrigin() {
    Flatten();
    const DesignRect bounds = OutlineBounds();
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
    return InsideEvenOdd(outline, cornerA, p);
}

DesignPoint CDrawPolygon::LastVertex() const {
    if (vertices.empty()) {
        return cornerA;
    }
    return Offset(DesignPoint{vertices.back().x, vertices.back().y}, cornerA);
}

void CDrawPolygon::ApplyAngleChoice() {
    if (vertices.empty()) {
        return;
    }
    const DesignPoint last = LastVertex();
    if (drawingChoice == kDrawRightAngle) {
        if (cornerB.x == last.x) {
            elbow = Elbow::VerticalFirst;
        } else if (cornerB.y == last.y || elbow == Elbow::Unchosen) {
            elbow = Elbow::HorizontalFirst;
        }
    } else if (drawingChoice == kDrawFortyFive) {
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
