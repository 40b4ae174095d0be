/*
 * Implements both the rectangle and the ellipse kinds in one class, chosen by the kind code given
 * at construction, with line and fill styles held as indices into the card's style lists. Picking
 * and area selection depend on kind and fill: filled shapes are hit anywhere inside, unfilled ones
 * near their outline. As a tool it takes a first corner at the press and completes the shape on a
 * second press, or on a release once the corners lie more than 10 units apart. It then places a
 * copy and hands the card to editing.
 */
#include "objects/kinds/draw_square.h"

#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/document/card_document.h"
#include "model/document/edit_item.h"
#include "model/document/kind_codes.h"
#include "model/document/object_kind_table.h"
#include "model/document/property_panels.h"
#include "objects/kinds/line_utils.h"
#include "objects/kinds/style_defaults.h"
#include "render/context/context.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kNotNear = 100.0;
// A drag longer than this in x or y completes a shape on release.
constexpr double kDragToPlace = 10.0;

// The four edges in order, each starting where the previous one ends; only the segments matter, so
// any corner order of the box works.
std::array<CLineUtils, 4> EdgesOf(const DesignRect& box) {
    return {CLineUtils(box.x1, box.y1, box.x2, box.y1), CLineUtils(box.x2, box.y1, box.x2, box.y2),
            CLineUtils(box.x2, box.y2, box.x1, box.y2), CLineUtils(box.x1, box.y2, box.x1, box.y1)};
}

} // namespace

// Starts with the card's current styles for this kind, as a tool waiting for its first corner.
CDrawSquare::CDrawSquare(COrvikDoc* owningCard, ObjectKind kindCode)
    : CDrawRectOutline(owningCard), lineStyle(CurrentLineStyleFor(owningCard, kindCode)),
      fillStyle(CurrentFillStyleFor(owningCard, kindCode)), kind(kindCode) {
    awaitingFirstPoint = true;
}

// Any kind other than kKindRectangle is treated as an ellipse, as Facts does too.
bool CDrawSquare::IsRectangle() const {
    return kind == kKindRectangle;
}

void CDrawSquare::WriteElement(CXMLWriter& writer, TextForm) const {
    writer.OpenElement(Facts().element);
    writer.WriteAttribute("name", name);
    writer.WriteAttribute("a", cornerA);
    writer.WriteAttribute("b", cornerB);
    writer.WriteAttribute("style", static_cast<int>(lineStyle));
    writer.WriteAttribute("fill", static_cast<int>(fillStyle));
    writer.CloseElement();
}

void CDrawSquare::ReadElement(CXMLReader& reader) {
    reader.ReadAttribute("name", name);
    reader.ReadAttribute("a", cornerA);
    reader.ReadAttribute("b", cornerB);
    // Seeded with the current styles so a missing attribute keeps them; without a card the ids
    // read are dropped and the constructor's styles remain.
    int styleId = lineStyle;
    int fillId = fillStyle;
    reader.ReadAttribute("style", styleId);
    reader.ReadAttribute("fill", fillId);
    if (document != nullptr) {
        // The ids read go through FindLoadId of the card's lists before they become indices into
        // them.
        lineStyle = static_cast<std::uint16_t>(document->options.styles.FindLoadId(styleId));
        fillStyle = static_cast<std::uint16_t>(document->options.fillStyles.FindLoadId(fillId));
    }
}

DesignPoint CDrawSquare::Centre() const {
    return DesignPoint{(cornerA.x + cornerB.x) / 2.0, (cornerA.y + cornerB.y) / 2.0};
}

// Takes the angle of p from the centre without allowing for the radii: for a 200 by 100 box and p
// at 45 degrees, the point is (centre.x + 70.7, centre.y + 35.4).
DesignPoint CDrawSquare::EllipsePointToward(DesignPoint p) const {
    const DesignPoint centre = Centre();
    const double rx = std::abs(cornerB.x - cornerA.x) / 2.0;
    const double ry = std::abs(cornerB.y - cornerA.y) / 2.0;
    const double angle = std::atan2(p.y - centre.y, p.x - centre.x);
    return DesignPoint{centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)};
}

// Inside when p is closer to the centre than the outline point in its direction.
bool CDrawSquare::InsideEllipse(DesignPoint p) const {
    const DesignPoint centre = Centre();
    const DesignPoint onOutline = EllipsePointToward(p);
    return std::hypot(onOutline.x - centre.x, onOutline.y - centre.y) >
           std::hypot(p.x - centre.x, p.y - centre.y);
}

// Filled shapes give 0 inside and the fixed 100 outside; an unfilled rectangle gives its nearest
// edge distance capped at 100; an unfilled ellipse gives twice the gap to its outline point.
double CDrawSquare::DistanceTo(DesignPoint p) const {
    if (IsRectangle()) {
        if (fillStyle != 0) {
            return TouchesBox(DesignRect(p, p)) ? 0.0 : kNotNear;
        }
        double best = kNotNear;
        for (const CLineUtils& edge : EdgesOf(Box())) {
            best = std::min(best, edge.nearest(p.x, p.y).distance);
        }
        return best;
    }
    if (fillStyle != 0) {
        return InsideEllipse(p) ? 0.0 : kNotNear;
    }
    const DesignPoint onOutline = EllipsePointToward(p);
    return 2.0 * std::hypot(p.x - onOutline.x, p.y - onOutline.y);
}

// An unfilled rectangle is touched only where an edge is; an ellipse lying wholly inside the query
// box counts at once, and otherwise the boxes must overlap before the finer edge test runs.
bool CDrawSquare::TouchesBox(const DesignRect& box) const {
    if (IsRectangle()) {
        if (fillStyle != 0) {
            return CDrawRectOutline::TouchesBox(box);
        }
        const auto edges = EdgesOf(Box());
        return std::any_of(edges.begin(), edges.end(),
                           [&](const CLineUtils& edge) { return edge.touchesBox(box); });
    }
    const DesignRect own = Box().Normalised();
    if (box.x1 <= own.x1 && own.x2 <= box.x2 && box.y1 <= own.y1 && own.y2 <= box.y2) {
        return true;
    }
    if (!CDrawRectOutline::TouchesBox(box)) {
        return false;
    }
    // The query box reaches into the ellipse when the point of one of its
    // edges nearest to the centre lies inside.
    const DesignPoint centre = Centre();
    for (const CLineUtils& edge : EdgesOf(box)) {
        if (InsideEllipse(edge.nearest(centre.x, centre.y).point)) {
            return true;
        }
    }
    return false;
}

bool CDrawSquare::HasPropertyPanel() const {
    return true;
}

QString CDrawSquare::KindName() const {
    return QString::fromLatin1(Facts().name);
}

ObjectKind CDrawSquare::KindCode() const {
    return kind;
}

void CDrawSquare::MarkUsedResources(TextForm) const {
    if (document != nullptr) {
        document->options.styles.MarkUsed(lineStyle);
        document->options.fillStyles.MarkUsed(fillStyle);
    }
}

// Publishes this object's styles as the kind's current ones; only an existing object opens the
// panel, so a tool does not.
void CDrawSquare::StartEditing(EditStart start) {
    awaitingFirstPoint = true;
    PublishLineStyle(document, kind, lineStyle);
    PublishFillStyle(document, kind, fillStyle);
    editing = start == EditStart::kExistingObject;
    if (editing) {
        OpenPropertyPanel(PanelKind::kShape, document, *this);
    }
}

// Closes the panel only when StartEditing opened it for an existing object.
void CDrawSquare::StopEditing() {
    Invalidate(RepaintErase::kErase);
    if (editing) {
        ClosePropertyPanel(PanelKind::kShape);
    }
}

void CDrawSquare::Invalidate(RepaintErase erase) {
    InvalidateBox(erase);
}

// Style 0, or a fill style whose fillIndex is kFillNone, draws with a hollow brush.
void CDrawSquare::Draw(CContext& context, ObjectDrawMode) {
    if (document == nullptr) {
        return;
    }
    const ListOfFillStyles& fill = document->options.fillStyles.Get(fillStyle);
    if (fillStyle != 0 && fill.fillIndex != kFillNone) {
        context.SelectFillStyle(fill);
    } else {
        context.SelectHollowBrush();
    }
    context.SelectLineStyle(document->options.styles.Get(lineStyle));
    context.GetDC().SetDrawMode(DrawMode::CopyPen);
    if (IsRectangle()) {
        context.Rectangle(Box());
    } else {
        context.Ellipse(Box());
    }
}

// cornerB is set on every press, so a second press completes the shape at that point; the first
// press only fixes cornerA.
void CDrawSquare::OnLeftDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) {
    if (document == nullptr) {
        return;
    }
    document->StartUndoLevel();
    cornerB = p;
    if (awaitingFirstPoint) {
        cornerA = p;
        awaitingFirstPoint = false;
        Invalidate(RepaintErase::kErase);
        return;
    }
    Invalidate(RepaintErase::kErase);
    COrvikDoc& card = *document;
    PlaceCopy();
    // Cancels the placement after the copy is made, so the tool waits for a new first corner.
    OnRightDown(p, raw, modifiers);
    SelectPlacedAndEdit(card);
}

bool CDrawSquare::OnRightDown(DesignPoint, DesignPoint, PointerModifiers) {
    return CancelPlacement();
}

// Completes the shape through OnLeftDown only when the stored corners lie more than 10 apart on
// either axis; otherwise the tool waits for a second press.
void CDrawSquare::OnLeftUp(DesignPoint p, PointerModifiers modifiers) {
    if (awaitingFirstPoint) {
        return;
    }
    if (std::abs(cornerA.x - cornerB.x) > kDragToPlace ||
        std::abs(cornerA.y - cornerB.y) > kDragToPlace) {
        OnLeftDown(p, p, modifiers);
    }
}

// Invalidates before and after, so both the old and the new styled outline are repainted.
void CDrawSquare::TakeCurrentDefaults() {
    Invalidate(RepaintErase::kErase);
    lineStyle = CurrentLineStyleFor(document, kind);
    fillStyle = CurrentFillStyleFor(document, kind);
    Invalidate(RepaintErase::kErase);
}

std::unique_ptr<CDrawingObject> CDrawSquare::Clone() const {
    return std::make_unique<CDrawSquare>(*this);
}

CommandId CDrawSquare::ToolCommandId() const {
    return Facts().toolCommand;
}

// Any kind that is not a rectangle reads the ellipse's facts.
const ObjectKindFacts& CDrawSquare::Facts() const {
    return ObjectKindOf(IsRectangle() ? kKindRectangle : kKindEllipse);
}
