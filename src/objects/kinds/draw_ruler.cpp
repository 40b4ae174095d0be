/*
 * Implements a guide line that follows the pointer as a tool and drops a copy at each click. Its
 * one meaningful coordinate is cornerA.y for a horizontal guide or cornerA.x for a vertical one.
 * Draw rewrites the other coordinate and cornerB from the view and page each time, and records the
 * label's box so Invalidate can repaint it later. Hit tests measure only across that coordinate,
 * so the line counts as endless.
 */
#include "objects/kinds/draw_ruler.h"

#include "base/colour/screen_colour.h"
#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"
#include "model/document/object_kind_table.h"
#include "objects/kinds/text_geometry.h"
#include "render/context/context.h"

#include <cmath>
#include <memory>

namespace {

constexpr int kRulerRepaintMargin = 4;
// How far the line reaches beyond the page's right or bottom edge.
constexpr double kReachBeyondPage = 150.0;
// A vertical guide starts below the view's top ruler bar.
constexpr int kTopBarPixels = 20;
constexpr int kLabelFontIndex = 2;
constexpr int kSolidPen = 0;
constexpr int kDottedPen = 2;
constexpr ScreenColour kToolColour = MakeScreenColour(0x80, 0x80, 0x80);
constexpr ScreenColour kGuideColour = MakeScreenColour(0xC8, 0xC8, 0xC8);

} // namespace

CDrawRuler::CDrawRuler(COrvikDoc* owningCard, int horizontalGuide)
    : CDrawingObject(owningCard), horizontal(horizontalGuide) {}

void CDrawRuler::WriteElement(CXMLWriter& writer, TextForm) const {
    writer.OpenElement(ObjectKindOf(kKindRuler).element);
    writer.WriteAttribute("name", name);
    writer.WriteAttribute("pos", cornerA);
    writer.WriteAttribute("horizontal", horizontal);
    writer.CloseElement();
}

// Only one point is stored, so cornerB is copied from it and a loaded guide is taken out of the
// placing state.
void CDrawRuler::ReadElement(CXMLReader& reader) {
    reader.ReadAttribute("name", name);
    reader.ReadAttribute("pos", cornerA);
    reader.ReadAttribute("horizontal", horizontal);
    cornerB = cornerA;
    awaitingFirstPoint = false;
}

// Only the distance across the line counts: a horizontal guide at y 40 is 5 away from (1000, 45).
double CDrawRuler::DistanceTo(DesignPoint p) const {
    return horizontal != 0 ? std::abs(p.y - cornerA.y) : std::abs(p.x - cornerA.x);
}

// A box touches when it spans the guide's coordinate; its extent along the line is ignored.
bool CDrawRuler::TouchesBox(const DesignRect& box) const {
    return horizontal != 0 ? box.y1 <= cornerA.y && cornerA.y <= box.y2
                           : box.x1 <= cornerA.x && cornerA.x <= box.x2;
}

QString CDrawRuler::KindName() const {
    return ObjectKindName(kKindRuler);
}

ObjectKind CDrawRuler::KindCode() const {
    return kKindRuler;
}

// Repaints both the line's box and the label's box from the last Draw, since the label reaches
// beyond the line's thin box.
void CDrawRuler::Invalidate(RepaintErase erase) {
    if (document == nullptr) {
        return;
    }
    document->RepaintArea(Box(), erase, kRulerRepaintMargin);
    document->RepaintArea(labelBox, erase, kRulerRepaintMargin);
}

// Selected guides draw solid in the darker grey and others dotted in the lighter one; monochrome
// output gives the label a default-constructed colour.
void CDrawRuler::Draw(CContext& context, ObjectDrawMode mode) {
    const bool solid = mode == ObjectDrawMode::kSelected;
    const ScreenColour colour = solid ? kToolColour : kGuideColour;
    context.SelectPen(solid ? kSolidPen : kDottedPen, 1, colour);
    context.GetDC().SetTextColour(context.monochrome != 0 ? ScreenColour() : colour);

    const QString label = Label();
    const LOGFONTW font =
        document != nullptr ? document->options.fonts.Get(kLabelFontIndex).font : DefaultCardFont();
    context.SelectFont(font, horizontal != 0 ? kTextLeft : kTextUp);
    const DesignPoint extent = context.GetTextExtent(label);
    const double pageWidth = document != nullptr ? document->details.pageWidth : 0.0;
    const double pageHeight = document != nullptr ? document->details.pageHeight : 0.0;
    if (horizontal != 0) {
        // The line starts at the device's left edge converted to design units, so it spans the
        // visible view whatever the scroll.
        cornerA.x = context.ToDesign(0, 0).x;
        cornerB = DesignPoint{pageWidth + kReachBeyondPage, cornerA.y};
        context.TextOut(cornerA.x, cornerA.y, label);
        labelBox = DesignRect(cornerA.x, cornerA.y, cornerA.x + extent.x, cornerA.y - extent.y);
    } else {
        // A vertical guide starts just below the top ruler bar; its label uses the kTextUp
        // direction and is offset by twice the text height.
        cornerA.y = context.ToDesign(0, kTopBarPixels).y;
        cornerB = DesignPoint{cornerA.x, pageHeight + kReachBeyondPage};
        context.TextOut(cornerA.x, cornerA.y + 2.0 * extent.y, label);
        labelBox = DesignRect(cornerA.x, cornerA.y, cornerA.x - extent.y, cornerA.y + extent.x);
    }
    context.MoveTo(cornerA.x, cornerA.y);
    context.LineTo(cornerB.x, cornerB.y);
}

// Only the guide's own coordinate follows the pointer, and the same delta moves cornerB so the
// line stays straight.
void CDrawRuler::OnPointerMove(DesignPoint p, DesignPoint, PointerModifiers) {
    Invalidate(RepaintErase::kErase);
    const double dx = horizontal != 0 ? 0.0 : p.x - cornerA.x;
    const double dy = horizontal != 0 ? p.y - cornerA.y : 0.0;
    cornerA.x += dx;
    cornerA.y += dy;
    cornerB.x += dx;
    cornerB.y += dy;
    Invalidate(RepaintErase::kErase);
}

// Each click places a copy at the press without leaving the tool, so several guides can be placed
// in a row; an undo level opens only when there is a card.
void CDrawRuler::OnLeftDown(DesignPoint p, DesignPoint, PointerModifiers) {
    if (document != nullptr) {
        document->StartUndoLevel();
    }
    Invalidate(RepaintErase::kErase);
    cornerA = p;
    cornerB = p;
    PlaceCopy();
    Invalidate(RepaintErase::kErase);
}

// Over the line a horizontal guide reports kTop and a vertical one kRight; elsewhere kNone.
HandleCode CDrawRuler::EditCursorAt(DesignPoint p) const {
    if (!TouchesBox(DesignRect(p, p))) {
        return HandleCode::kNone;
    }
    return horizontal != 0 ? HandleCode::kTop : HandleCode::kRight;
}

std::unique_ptr<CDrawingObject> CDrawRuler::Clone() const {
    return std::make_unique<CDrawRuler>(*this);
}

bool CDrawRuler::IsGuideRuler() const {
    return true;
}

CommandId CDrawRuler::ToolCommandId() const {
    return horizontal != 0 ? kCommandHorizontalRulerTool : kCommandVerticalRulerTool;
}

// Without a card the position is formatted with one decimal, so 12.36 becomes "12.4".
QString CDrawRuler::Label() const {
    const double position = horizontal != 0 ? cornerA.y : cornerA.x;
    return document != nullptr ? document->FormatLength(position)
                               : QString::asprintf("%.1lf", position);
}
