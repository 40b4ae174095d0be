/*
 * Line, wire and bus objects between cornerA and cornerB. Wire and bus may have no style
 * (noStyle). Such a line is drawn with a fixed pen width and a colour from the card's drawing
 * colours, and it is saved without a style attribute, which is how loading recognises it. Other
 * lines use an entry of the card's style table. Ends are grabbed as handles 1 and 2 and dragged
 * with grid snap, and the horizontal and vertical commands move one end. Repaints go in short
 * pieces along the line.
 */
#include "objects/kinds/draw_line.h"

#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"
#include "model/document/object_kind_table.h"
#include "model/document/property_panels.h"
#include "objects/kinds/grid_snap.h"
#include "objects/kinds/line_utils.h"
#include "objects/kinds/style_defaults.h"
#include "render/context/context.h"

#include <algorithm>
#include <cmath>

namespace {

// A kind code that is not wire or bus. It differs from other lines only in its initial style, 1.
constexpr ObjectKind kLegacyLineKind{33};
// Keys into the card's drawing colours. A missing key draws with a default ScreenColour.
constexpr int kWireColourId = 1;
constexpr int kBusColourId = 2;
constexpr int kWirePenPixels = 1;
constexpr int kBusPenPixels = 5;
// Handle codes of the two ends.
constexpr HandleCode kStartHandle{1};
constexpr HandleCode kEndHandle{2};
// Half the side of the square that marks and grabs an end.
constexpr double kEndHandleHalf = 2.0;
// Moves smaller than this in both directions leave an end where it is.
constexpr double kSmallestMove = 0.001;
// Lines are repainted in pieces about this long.
constexpr double kRepaintPiece = 20.0;

// Wire and bus are the only kinds that can be unstyled, and the only ones with their own kind
// facts.
bool IsHeritageKind(ObjectKind kind) {
    return kind == kKindWire || kind == kKindBus;
}

// Only a plain line takes the card's current style. Code 33 starts at 1 and every other kind at 0.
std::uint16_t InitialLineStyle(const COrvikDoc* card, ObjectKind kind) {
    if (kind == kKindLine) {
        return CurrentLineStyleFor(card, kind);
    }
    return kind == kLegacyLineKind ? 1 : 0;
}

// An inclusive square test. Example: a point 2 units from an end on each axis is still on the
// handle.
bool NearEnd(DesignPoint p, DesignPoint end) {
    return std::abs(p.x - end.x) <= kEndHandleHalf && std::abs(p.y - end.y) <= kEndHandleHalf;
}

// The pen width in design units of a thickness in ten-thousandths of a
// millimetre, rounded half away from zero.
double WholeUnitWidth(int thickness) {
    // A thickness of 10000 is one millimetre, which is kDesignUnitsPerMillimetre units before
    // rounding.
    return std::round(thickness * kDesignUnitsPerMillimetre / 10000.0);
}

} // namespace

CDrawLine::CDrawLine(COrvikDoc* owningCard, ObjectKind kindCode)
    : CDrawingObject(owningCard), kind(kindCode), noStyle(IsHeritageKind(kindCode)),
      lineStyle(InitialLineStyle(owningCard, kindCode)) {
    awaitingFirstPoint = true;
}

void CDrawLine::WriteElement(CXMLWriter& writer, TextForm) const {
    writer.OpenElement(Facts().element);
    writer.WriteAttribute("name", name);
    // The attribute is left out only for an unstyled wire or bus.
    if (!(IsHeritageKind(kind) && noStyle)) {
        writer.WriteAttribute("style", static_cast<int>(lineStyle));
    }
    writer.WriteAttribute("a", cornerA);
    writer.WriteAttribute("b", cornerB);
    writer.CloseElement();
}

void CDrawLine::ReadElement(CXMLReader& reader) {
    reader.ReadAttribute("name", name);
    // Without an attribute, the current lineStyle is the id that gets looked up.
    int styleId = lineStyle;
    const bool hasStyle = reader.ReadAttribute("style", styleId);
    // A plain line always becomes styled. A wire or bus becomes styled only if the file gives a
    // style; otherwise it keeps noStyle from the constructor.
    if (!IsHeritageKind(kind) || hasStyle) {
        noStyle = false;
        if (document != nullptr) {
            // Without a document, lineStyle keeps its earlier value.
            lineStyle = static_cast<std::uint16_t>(document->options.styles.FindLoadId(styleId));
        }
    }
    reader.ReadAttribute("a", cornerA);
    reader.ReadAttribute("b", cornerB);
}

double CDrawLine::DistanceTo(DesignPoint p) const {
    return CLineUtils(cornerA, cornerB).nearest(p.x, p.y).distance;
}

bool CDrawLine::TouchesBox(const DesignRect& box) const {
    return CLineUtils(cornerA, cornerB).touchesBox(box);
}

bool CDrawLine::HasPropertyPanel() const {
    return true;
}

QString CDrawLine::KindName() const {
    return QString::fromLatin1(Facts().name);
}

ObjectKind CDrawLine::KindCode() const {
    return kind;
}

void CDrawLine::MarkUsedResources(TextForm) const {
    // Only a styled line keeps a style entry in use.
    if (!noStyle && document != nullptr) {
        document->options.styles.MarkUsed(lineStyle);
    }
}

void CDrawLine::StartEditing(EditStart start) {
    if (!noStyle) {
        PublishLineStyle(document, kind, lineStyle);
    }
    // editing is true only when an existing object is opened. Starting a new line resets it to
    // wait for its first point.
    editing = start == EditStart::kExistingObject;
    if (!editing) {
        awaitingFirstPoint = true;
    }
    if (editing) {
        if (PropertyPanels* panels = InstalledPropertyPanels()) {
            // The line panel's standard-appearance box starts from noStyle.
            panels->SetStandardAppearance(noStyle);
        }
        OpenPropertyPanel(PanelKind::kLine, document, *this);
    } else {
        OpenPropertyPanel(PanelKind::kLineDrawing, document, *this);
    }
}

void CDrawLine::StopEditing() {
    Invalidate(RepaintErase::kErase);
    // Closes the same panel StartEditing opened, chosen by the editing flag.
    ClosePropertyPanel(editing ? PanelKind::kLine : PanelKind::kLineDrawing);
}

void CDrawLine::Invalidate(RepaintErase erase) {
    if (document == nullptr) {
        return;
    }
    const int thickness = document->options.styles.Get(lineStyle).thickness;
    // The width is at least 2 units, and the margin is twice the width, truncated.
    const double width = std::max(2.0, WholeUnitWidth(thickness));
    const int margin = static_cast<int>(2.0 * width);
    const DesignPoint span = cornerB - cornerA;
    // One piece per 20 units along the longer axis, and at least one. Example: a span of (100, 30)
    // gives 5 pieces, each covering a fifth of the line, rather than one rectangle around the
    // whole diagonal.
    const int pieces =
        std::max(1, static_cast<int>(std::max(std::abs(span.x), std::abs(span.y)) / kRepaintPiece));
    for (int i = 0; i < pieces; ++i) {
        const double from = static_cast<double>(i) / pieces;
        const double to = static_cast<double>(i + 1) / pieces;
        document->RepaintArea(DesignRect(cornerA + span * from, cornerA + span * to), erase,
                              margin);
    }
    // On an axis-aligned line each piece is a flat rectangle, so the whole box is repainted as
    // well.
    if (span.x == 0.0 || span.y == 0.0) {
        document->RepaintArea(Box(), erase, margin);
    }
}

void CDrawLine::Draw(CContext& context, ObjectDrawMode) {
    if (document == nullptr) {
        return;
    }
    if (!noStyle) {
        context.SelectLineStyle(document->options.styles.Get(lineStyle));
    } else {
        const bool bus = kind == kKindBus;
        const auto colour =
            document->options.drawingColours.find(bus ? kBusColourId : kWireColourId);
        context.SelectPen(0, bus ? kBusPenPixels : kWirePenPixels,
                          colour == document->options.drawingColours.end() ? ScreenColour()
                                                                           : colour->second);
    }
    // The draw mode is set here, so the line draws with its pen whatever mode the context had.
    context.GetDC().SetDrawMode(DrawMode::CopyPen);
    context.MoveTo(cornerA.x, cornerA.y);
    context.LineTo(cornerB.x, cornerB.y);
}

void CDrawLine::DrawSelectionFrame(CContext& context, FrameLine) {
    context.SelectBrush(ScreenColour(), 0);
    context.SelectPen(0, 0, ScreenColour());
    // Each end gets a square 4 units on a side, the same square HandleAt grabs.
    for (const DesignPoint end : {cornerA, cornerB}) {
        context.Rectangle(DesignRect(end.x - kEndHandleHalf, end.y - kEndHandleHalf,
                                     end.x + kEndHandleHalf, end.y + kEndHandleHalf));
    }
}

bool CDrawLine::OnRightDown(DesignPoint, DesignPoint, PointerModifiers) {
    Invalidate(RepaintErase::kErase);
    // Right-clicking cancels a line in progress. The result is true only if a first point had been
    // placed.
    const bool wasDrawing = !awaitingFirstPoint;
    awaitingFirstPoint = true;
    return wasDrawing;
}

bool CDrawLine::AllowsAspectLock() const {
    return false;
}

void CDrawLine::OnContextCommand(DesignPoint p, CommandId commandId) {
    if (!awaitingFirstPoint ||
        (commandId != kCommandMakeHorizontal && commandId != kCommandMakeVertical)) {
        return;
    }
    if ((commandId == kCommandMakeHorizontal && cornerA.x == cornerB.x) ||
        (commandId == kCommandMakeVertical && cornerA.y == cornerB.y)) {
        return;
    }
    const double length = std::hypot(cornerB.x - cornerA.x, cornerB.y - cornerA.y);
    const bool nearStart = std::hypot(p.x - cornerA.x, p.y - cornerA.y) / length < 0.5;
    if (commandId == kCommandMakeHorizontal) {
        if (nearStart) {
            DragHandle(kEndHandle, 0.0, cornerA.y - cornerB.y, PointerModifiers{});
        } else {
            DragHandle(kStartHandle, 0.0, cornerB.y - cornerA.y, PointerModifiers{});
        }
    } else if (nearStart) {
        DragHandle(kEndHandle, cornerA.x - cornerB.x, 0.0, PointerModifiers{});
    } else {
        DragHandle(kStartHandle, cornerB.x - cornerA.x, 0.0, PointerModifiers{});
    }
}

MenuId CDrawLine::ContextMenuId() const {
    return kLineContextMenu;
}

HandleCode CDrawLine::HandleAt(DesignPoint p) const {
    // The start wins when both ends are within reach.
    if (NearEnd(p, cornerA)) {
        return kStartHandle;
    }
    return NearEnd(p, cornerB) ? kEndHandle : HandleCode::kNone;
}

void CDrawLine::DragHandle(HandleCode handle, double dx, double dy, PointerModifiers) {
    // Invalidating before and after the move repaints both the old and the new position.
    Invalidate(RepaintErase::kErase);
    // A move below 0.001 on both axes, or a handle other than 1 or 2, leaves the line unchanged.
    if ((std::abs(dx) >= kSmallestMove || std::abs(dy) >= kSmallestMove) &&
        (handle == kStartHandle || handle == kEndHandle)) {
        DesignPoint& end = handle == kStartHandle ? cornerA : cornerB;
        DesignPoint moved{end.x + dx, end.y + dy};
        if (document != nullptr) {
            // The moved end is snapped as a whole, so it may land away from end + (dx, dy).
            moved = SnapToGrid(moved, document->grid);
        }
        end = moved;
    }
    Invalidate(RepaintErase::kErase);
}

HandleCode CDrawLine::EditCursorAt(DesignPoint p) const {
    // Over an end, the cursor is kInside. Elsewhere on the line it is kMove, tested with a
    // zero-size box at p.
    if (HandleAt(p) != HandleCode::kNone) {
        return HandleCode::kInside;
    }
    return TouchesBox(DesignRect(p, p)) ? HandleCode::kMove : HandleCode::kNone;
}

void CDrawLine::TakeCurrentDefaults() {
    Invalidate(RepaintErase::kErase);
    const PropertyPanels* panels = InstalledPropertyPanels();
    // While the line panel is open, its standard-appearance check box says
    // whether the line keeps the standard look or takes the current style.
    const bool standard = editing && panels != nullptr ? panels->StandardAppearance() : noStyle;
    const std::uint16_t current = CurrentLineStyleFor(document, kind);
    // Nothing changes unless the look or the current style differs. An unstyled line keeps its old
    // lineStyle value.
    if (standard != noStyle || lineStyle != current) {
        noStyle = standard;
        if (!noStyle) {
            lineStyle = current;
        }
    }
    Invalidate(RepaintErase::kErase);
}

std::unique_ptr<CDrawingObject> CDrawLine::Clone() const {
    auto copy = std::make_unique<CDrawLine>(*this);
    // A copy starts waiting for its first point and not in editing, so it does not count on an
    // open panel.
    copy->SetAwaitingFirstPoint(true);
    copy->editing = false;
    return copy;
}

CommandId CDrawLine::ToolCommandId() const {
    return Facts().toolCommand;
}

// Every code other than wire and bus, code 33 included, shares the plain line's element name, kind
// name and tool command.
const ObjectKindFacts& CDrawLine::Facts() const {
    // Every code other than wire and bus is a plain line.
    return ObjectKindOf(IsHeritageKind(kind) ? kind : kKindLine);
}
