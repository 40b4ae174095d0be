/*
 * Implements a card's text object: its save and load in two forms, painting that re-measures the
 * far corner, placing by the text tool, and handle drags that become font or spacing changes.
 * StartEditing records referenceLength and currentLength, which DragHandle compares to derive a
 * new font width. A save in outlines needs MarkUsedResources to have refreshed curves first, since
 * WriteElement only writes what curves already holds.
 */
#include "objects/kinds/draw_text.h"

#include "base/colour/colour_service.h"
#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/document/card_document.h"
#include "model/document/edit_item.h"
#include "model/document/handle_codes.h"
#include "model/document/object_kind_table.h"
#include "model/document/property_panels.h"
#include "objects/kinds/draw_polygon.h"
#include "objects/kinds/draw_text_info.h"
#include "objects/kinds/style_defaults.h"
#include "render/context/context.h"
#include "render/context/text_measure.h"

namespace {

constexpr int kTextMargin = 8;
constexpr int kLabelColourId = 5;
constexpr ObjectKind kLabelAlternate1{18};
constexpr ObjectKind kLabelAlternate2{25};
constexpr ScreenColour kMarkerColour = MakeScreenColour(255, 0, 0);
constexpr double kAnchorMarkerSize = 2.0;
constexpr double kWireMarkerSize = 5.0;

// Which edges of the text's box a handle moves.
struct BoxEdges {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
};

// Corner handles move two edges and side handles one; any other code moves none.
BoxEdges EdgesMovedBy(HandleCode handle) {
    switch (handle) {
    case HandleCode::kTopLeft:
        return BoxEdges{.left = true, .top = true};
    case HandleCode::kTopRight:
        return BoxEdges{.top = true, .right = true};
    case HandleCode::kBottomRight:
        return BoxEdges{.right = true, .bottom = true};
    case HandleCode::kBottomLeft:
        return BoxEdges{.left = true, .bottom = true};
    case HandleCode::kTop:
        return BoxEdges{.top = true};
    case HandleCode::kRight:
        return BoxEdges{.right = true};
    case HandleCode::kBottom:
        return BoxEdges{.bottom = true};
    case HandleCode::kLeft:
        return BoxEdges{.left = true};
    default:
        return BoxEdges{};
    }
}

// The two extra codes count as labels only for the tool command; FactsOf, the label colour and the
// markers treat them as plain text.
bool IsLabelKind(ObjectKind kind) {
    return kind == kKindLabel || kind == kLabelAlternate1 || kind == kLabelAlternate2;
}

// The element and name of a text: labels and bus names by their own codes,
// every other code a text.
const ObjectKindFacts& FactsOf(ObjectKind kind) {
    return ObjectKindOf(kind == kKindLabel || kind == kKindBusName ? kind : kKindText);
}

void DrawMarker(CContext& context, DesignPoint centre, double halfSize) {
    context.Rectangle(DesignRect(centre.x - halfSize, centre.y - halfSize, centre.x + halfSize,
                                 centre.y + halfSize));
}

} // namespace

CDrawText::CDrawText(COrvikDoc* owningCard, ObjectKind kindCode)
    : CDrawRectOutline(owningCard), kind(kindCode) {
    // A new text is a tool object; OnPointerMove clears this flag once the pointer gives it an
    // anchor.
    awaitingFirstPoint = true;
    if (document == nullptr) {
        return;
    }
    fontIndex = CurrentFontFor(document, kind);
    const auto& colours = document->options.drawingColours;
    // Labels and bus names take the card's drawing colour stored under kLabelColourId when
    // present; otherwise displayColour stays as constructed.
    const auto labelColour = colours.find(kLabelColourId);
    if ((kind == kKindLabel || kind == kKindBusName) && labelColour != colours.end()) {
        displayColour = labelColour->second;
    }
}

CDrawText::CDrawText(const CDrawText& other)
    : CDrawRectOutline(other), fontIndex(other.fontIndex), fontResource(other.fontResource),
      displayColour(other.displayColour), colour(other.colour), text(other.text),
      direction(other.direction), kind(other.kind), averageWidth(other.averageWidth),
      referenceLength(other.referenceLength), currentLength(other.currentLength),
      spacing(other.spacing) {}

CDrawText::~CDrawText() = default;

void CDrawText::WriteElement(CXMLWriter& writer, TextForm texts) const {
    // The outline form writes the curves made by a preceding MarkUsedResources(Outlines), if any,
    // then a record keeping name, anchor and characters; font and colour are not written.
    if (texts == TextForm::Outlines) {
        if (curves) {
            curves->WriteElement(writer, texts);
        }
        CDrawTextInfo record(document);
        record.SetName(name);
        record.SetCornerA(cornerA);
        record.text = text;
        record.WriteElement(writer, texts);
        return;
    }
    writer.OpenElement(FactsOf(kind).element);
    writer.WriteAttribute("name", name);
    writer.WriteAttribute("fontresource", static_cast<int>(fontResource));
    writer.WriteAttribute("pos", cornerA);
    writer.WriteAttribute("direction", static_cast<int>(direction));
    writer.WriteAttribute("font", static_cast<int>(fontIndex));
    writer.WriteAttribute("cmyk", XmlColour{colour.value});
    writer.WriteAttribute("space", spacing);
    writer.WriteText(text);
    writer.CloseElement();
}

void CDrawText::ReadElement(CXMLReader& reader) {
    reader.ReadAttribute("name", name);
    reader.ReadAttribute("fontresource", fontResource);
    reader.ReadAttribute("pos", cornerA);
    reader.ReadAttribute("direction", direction);
    reader.ReadAttribute("font", fontIndex);
    // colour is replaced only when the cmyk attribute is present; otherwise the earlier value
    // stays.
    XmlColour inks{colour.value};
    if (reader.ReadAttribute("cmyk", inks)) {
        colour = CmykColour(inks.rgb);
    }
    reader.ReadAttribute("space", spacing);
    reader.ReadText(text);

    // This replaces any label colour the constructor chose.
    displayColour = ScreenColourOf(colour);
    if (document != nullptr) {
        // FindLoadId maps indices stored in the file to this card's lists; fontResource -1 stays
        // none. This must precede MeasureFarCorner, which reads the font through fontIndex.
        fontIndex = static_cast<std::uint16_t>(document->options.fonts.FindLoadId(fontIndex));
        if (fontResource >= 0) {
            fontResource =
                static_cast<std::int16_t>(document->options.fontResources.FindLoadId(fontResource));
        }
    }
    MeasureFarCorner();
    awaitingFirstPoint = false;
}

bool CDrawText::HasPropertyPanel() const {
    return true;
}

QString CDrawText::KindName() const {
    return QString::fromLatin1(FactsOf(kind).name);
}

ObjectKind CDrawText::KindCode() const {
    return kind;
}

void CDrawText::MarkUsedResources(TextForm texts) const {
    // In outline form the font is not needed, only the styles of a freshly made outline; this also
    // leaves curves ready for WriteElement.
    if (texts == TextForm::Outlines) {
        if (RefreshCurves() != nullptr) {
            curves->MarkUsedResources(TextForm::Text);
        }
        return;
    }
    if (document == nullptr) {
        return;
    }
    document->options.fonts.MarkUsed(fontIndex);
    if (fontResource >= 0) {
        document->options.fontResources.MarkUsed(fontResource);
    }
}

// Only the text is lowered, so the search string is expected in lower case; a miss returns an
// empty string.
QString CDrawText::MatchText(const QString& search) const {
    return text.toLower().contains(search) ? text : QString();
}

void CDrawText::StartEditing(EditStart) {
    OpenPropertyPanel(PanelKind::kText, document, *this);
    PublishFont(document, kind, fontIndex);
    // Both lengths start equal, so the first drag scales from 1.
    referenceLength = LengthAlongDirection();
    currentLength = referenceLength;
    TakeAverageWidth();
}

void CDrawText::StopEditing() {
    OnRightDown(cornerA, cornerA, PointerModifiers{});
    ClosePropertyPanel(PanelKind::kText);
}

void CDrawText::Invalidate(RepaintErase erase) {
    if (document != nullptr) {
        document->RepaintArea(Box(), erase, kTextMargin);
    }
}

void CDrawText::Draw(CContext& context, ObjectDrawMode) {
    // A zero averageWidth makes this paint retake it and reset both lengths to the freshly
    // measured one.
    const bool takeWidth = averageWidth == 0.0;
    if (takeWidth) {
        TakeAverageWidth();
    }
    // Stacked characters are output one at a time, so the font is selected for kTextRight.
    context.SelectFont(FontRecord(), direction == kTextStacked ? kTextRight : direction);
    const DesignPoint extent = context.GetTextExtent(text);
    const int characters = static_cast<int>(text.size());
    // E.g. an extent of 60 over 5 characters gives 12; an empty text uses the whole extent rather
    // than divide by zero.
    const double columnWidth = characters > 0 ? extent.x / characters : extent.x;
    cornerB = TextFarCorner(cornerA, direction, extent, characters, spacing, columnWidth);
    if (takeWidth) {
        referenceLength = LengthAlongDirection();
        currentLength = referenceLength;
    }

    // Labels show the drawing colour of labels rather than their inks.
    const bool label = kind == kKindLabel || kind == kKindBusName;
    context.SetTextColour(displayColour, label ? std::nullopt : std::optional(colour));
    if (direction == kTextStacked) {
        // The last character sits on the anchor, the first at the top.
        double y = cornerA.y;
        // From the last character up, each step moves y by spacing plus the text height: with
        // spacing 2 and height 10, three characters sit at y, y−12 and y−24.
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            context.SpacedTextOut(QString(text[i]), cornerA.x, y, kTextRight, 0.0);
            y -= spacing + extent.y;
        }
    } else {
        context.SpacedTextOut(text, cornerA.x, cornerA.y, direction, spacing);
    }
    DrawHeritageMarkers(context);
}

void CDrawText::OnPointerMove(DesignPoint p, DesignPoint, PointerModifiers) {
    Invalidate(RepaintErase::kErase);
    cornerA = p;
    awaitingFirstPoint = false;
    Invalidate(RepaintErase::kErase);
}

void CDrawText::OnLeftDown(DesignPoint p, DesignPoint, PointerModifiers) {
    // Nothing is placed while the text is empty or the tool is on no card.
    if (text.isEmpty() || document == nullptr) {
        return;
    }
    document->StartUndoLevel();
    Invalidate(RepaintErase::kErase);
    cornerA = p;
    PlaceCopy();
    COrvikDoc& card = *document;
    SelectPlacedAndEdit(card);
}

void CDrawText::DragHandle(HandleCode handle, double dx, double dy, PointerModifiers modifiers) {
    Invalidate(RepaintErase::kErase);
    if (handle == HandleCode::kInside || handle == HandleCode::kMove) {
        // The box moves along so that the new place is repainted too.
        Shift(dx, dy);
        Invalidate(RepaintErase::kErase);
        return;
    }
    const bool vertical = IsVerticalDirection(direction);
    // The box is rebuilt from the anchor and currentLength: horizontal text runs right of cornerA
    // by currentLength; turned text has cornerA on its right edge and runs currentLength in y;
    // stacked text takes its right edge from cornerB.
    double left = cornerA.x;
    double top = cornerB.y;
    double right = vertical ? cornerA.x : cornerA.x + currentLength;
    double bottom = cornerA.y;
    if (direction == kTextStacked) {
        right = cornerB.x;
    } else if (vertical) {
        left = cornerB.x;
        top = cornerA.y + currentLength;
    }
    const BoxEdges edges = EdgesMovedBy(handle);
    left += edges.left ? dx : 0.0;
    right += edges.right ? dx : 0.0;
    top += edges.top ? dy : 0.0;
    bottom += edges.bottom ? dy : 0.0;
    // h and v count drags on the right and top edges with opposite sign to those on the left and
    // bottom.
    const double h = edges.right ? -dx : dx;
    const double v = edges.top ? -dy : dy;

    // The corners are written back in the layout they were read from.
    if (vertical) {
        cornerB.x = left;
        cornerA.x = right;
    } else {
        cornerA.x = left;
        cornerB.x = right;
    }
    cornerA.y = bottom;
    cornerB.y = top;
    currentLength = vertical ? top - bottom : right - left;

    // Turned text measures its lengths upwards, so they are negative; only a
    // zero reference means there is nothing to scale against.
    if (referenceLength != 0.0) {
        const auto characters = static_cast<double>(text.size());
        const bool horizontal = direction == kTextLeft || direction == kTextRight;
        const bool runEdge = horizontal
                                 ? handle == HandleCode::kLeft || handle == HandleCode::kRight
                                 : handle == HandleCode::kTop || handle == HandleCode::kBottom;
        // The change is spread over characters − 1 gaps: Ctrl dragging the right end of a
        // 5-character run by 12 adds 3 to spacing.
        if (modifiers.control && characters > 1 && runEdge) {
            // An edge dragged away from the text lengthens it, whichever way
            // the text runs.
            const double outward = edges.right ? dx : edges.left ? -dx : edges.bottom ? dy : -dy;
            spacing += outward / (characters - 1);
            Invalidate(RepaintErase::kErase);
            return;
        }
        // For text that is not vertical, kTop dragged by dy −4 and kBottom by dy 4 both give −4.
        // Turned text uses the horizontal drag instead, and stacked text divides the vertical one
        // by its characters.
        double heightChange = -v;
        if (direction == kTextStacked && characters > 0) {
            heightChange = -v / characters;
        } else if (vertical) {
            heightChange = h;
        }
        // The width scales averageWidth by the growth since editing began, truncated: 6 × 150 /
        // 100 gives 9.
        const int width = static_cast<int>(averageWidth * currentLength / referenceLength);
        if (document != nullptr) {
            fontIndex = static_cast<std::uint16_t>(
                document->options.DeriveFont(fontIndex, heightChange, width));
        }
    }
    Invalidate(RepaintErase::kErase);
}

void CDrawText::TakeCurrentDefaults() {
    if (document != nullptr) {
        fontIndex = CurrentFontFor(document, kind);
    }
    // Clearing averageWidth makes the next Draw retake it and reset the lengths for the new font.
    averageWidth = 0.0;
    MeasureFarCorner();
    Invalidate(RepaintErase::kErase);
}

std::unique_ptr<CDrawingObject> CDrawText::Clone() const {
    return std::make_unique<CDrawText>(*this);
}

void CDrawText::Turn(DesignPoint centre, TurnDirection turnCode) {
    // The new direction comes from the old one before the base Turn moves the corners. It is
    // stored only after ReanchorTurnedText has chosen the new corners.
    const int newDirection = TurnedTextDirection(direction, turnCode);
    CDrawingObject::Turn(centre, turnCode);
    const TurnedTextBox box = ReanchorTurnedText(cornerA, cornerB, newDirection);
    direction = static_cast<std::uint8_t>(newDirection);
    cornerA = box.anchor;
    cornerB = box.farCorner;
}

CommandId CDrawText::ToolCommandId() const {
    // Every label code uses the label tool; bus names and text kinds use their table row's
    // command.
    if (IsLabelKind(kind)) {
        return ObjectKindOf(kKindLabel).toolCommand;
    }
    if (IsTextKind(kind) || kind == kKindBusName) {
        return FactsOf(kind).toolCommand;
    }
    return kNoToolCommand;
}

void CDrawText::SetText(const QString& newText) {
    text = newText;
    MeasureFarCorner();
}

void CDrawText::SetCurves(std::unique_ptr<CDrawPolygon> outline) {
    curves = std::move(outline);
}

double CDrawText::LengthAlongDirection() const {
    return IsVerticalDirection(direction) ? cornerB.y - cornerA.y : cornerB.x - cornerA.x;
}

const LOGFONTW& CDrawText::FontRecord() const {
    static const LOGFONTW unattached = DefaultCardFont();
    return document != nullptr ? document->options.fonts.Get(fontIndex).font : unattached;
}

void CDrawText::TakeAverageWidth() {
    if (document != nullptr) {
        // On no card averageWidth stays as it was, so Draw retries on each paint.
        averageWidth = document->options.AverageFontWidth(fontIndex);
    }
}

void CDrawText::MeasureFarCorner() {
    const DesignPoint extent = MeasureText(FontRecord(), text);
    cornerB = TextFarCorner(cornerA, direction, extent, static_cast<int>(text.size()), spacing,
                            FontRecord().lfWidth);
}

void CDrawText::DrawHeritageMarkers(CContext& context) {
    // Only kKindLabel gets markers; bus names and the alternate codes do not.
    if (kind != kKindLabel) {
        return;
    }
    // A hollow red square of side 4 at the anchor, and one of side 10 when onWire is set.
    context.SelectPen(0, 1, kMarkerColour);
    context.SelectHollowBrush();
    DrawMarker(context, cornerA, kAnchorMarkerSize);
    if (onWire != 0) {
        DrawMarker(context, cornerA, kWireMarkerSize);
    }
}
