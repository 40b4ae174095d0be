/*
 * Places, stores, sizes and paints a QR code object on a card. As a tool it waits for a press
 * (OnLeftDown sets cornerA) and follows the pointer with a square (OnPointerMove). On the release
 * or a second press, PlaceToward fits that square into the card with PlacedSquare, places a copy
 * and hands the card to editing. Rebuild encodes Content() into the cached symbol only when the
 * content or level differs from the last encoding, and records the byte count and capacity that
 * CapacityMessage and CheckPrintQuality report. Draw paints either the symbol's row runs inside
 * CodeSquare or, when the content did not fit, a crossed frame.
 */
#include "objects/kinds/draw_qr_code.h"

#include "base/colour/colour_service.h"
#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/document/card_document.h"
#include "model/document/draw_group.h"
#include "model/document/edit_item.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"
#include "model/document/list_of_fill_styles.h"
#include "model/document/object_kind_table.h"
#include "model/document/property_panels.h"
#include "objects/kinds/draw_text.h"
#include "render/context/context.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A drag longer than this in x or y places the code on release.
constexpr double kDragToPlace = 10.0;
// A code placed by a click without a drag: 20 mm.
constexpr double kClickedSide = 100.0;
// More quiet modules than this are taken as this many.
constexpr int kMostQuietModules = 40;
constexpr int kNullPen = 5;
constexpr ScreenColour kMarkerColour = MakeScreenColour(255, 0, 0);

// Handles whose drag moves the left edge, so DragHandle keeps the right edge and grows the square
// leftward.
bool MovesLeftEdge(HandleCode handle) {
    return handle == HandleCode::kTopLeft || handle == HandleCode::kBottomLeft ||
           handle == HandleCode::kLeft;
}

// Handles whose drag moves the top edge, so DragHandle keeps the bottom edge and grows the square
// upward.
bool MovesTopEdge(HandleCode handle) {
    return handle == HandleCode::kTopLeft || handle == HandleCode::kTopRight ||
           handle == HandleCode::kTop;
}

// Treats every code from kTopLeft through kLeft as a resize handle; any other code, such as moving
// the whole object, goes to the base class.
bool IsResizeHandle(HandleCode handle) {
    return handle >= HandleCode::kTopLeft && handle <= HandleCode::kLeft;
}

// The square a placing gesture makes: from a press at `from`, dragged to `to`
// (a square of the larger distance toward it) or, without a drag, one of
// 20 mm with its top left at the press; normalised, and moved (shrunk only
// when larger than the card) to lie within the card.
DesignRect PlacedSquare(DesignPoint from, DesignPoint to, const CardDetails& page) {
    // Example on a 500 by 300 card: a press at (450, 50) dragged to (400, 80) gives dx -50 and dy
    // 30, so a side of 50; the drag went left, so the square is (400, 50) to (450, 100).
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const bool dragged = std::abs(dx) > kDragToPlace || std::abs(dy) > kDragToPlace;
    double side = dragged ? std::max(std::abs(dx), std::abs(dy)) : kClickedSide;
    const double width = page.pageWidth;
    const double height = page.pageHeight;
    // Capping the side at both card dimensions keeps width - side and height - side non-negative,
    // which std::clamp below needs because its lower bound must not exceed its upper.
    side = std::min({side, width, height});
    // A drag up or to the left puts the press on the square's right or bottom edge, so the result
    // is already normalised.
    const double left = dragged && dx < 0 ? from.x - side : from.x;
    const double top = dragged && dy < 0 ? from.y - side : from.y;
    // Clamping moves the square back onto the card without changing its side: a click at x 450 on
    // a 500-wide card gives a side of 100 whose left is clamped to 400.
    const double x1 = std::clamp(left, 0.0, width - side);
    const double y1 = std::clamp(top, 0.0, height - side);
    return DesignRect(x1, y1, x1 + side, y1 + side);
}

// Recurses into groups, so codes nested at any depth are rebuilt; objects of other kinds are
// skipped.
void RefreshCodesIn(const std::vector<std::unique_ptr<CDrawingObject>>& objects) {
    for (const std::unique_ptr<CDrawingObject>& object : objects) {
        if (auto* code = dynamic_cast<CDrawQrCode*>(object.get())) {
            code->Rebuild();
        } else if (const auto* group = dynamic_cast<const CDrawGroupBase*>(object.get())) {
            RefreshCodesIn(group->Members());
        }
    }
}

} // namespace

// displayColour is derived from colour, whose default initializer has already run because colour
// is declared before displayColour; the object starts as a tool waiting for its first corner.
CDrawQrCode::CDrawQrCode(COrvikDoc* owningCard)
    : CDrawRectOutline(owningCard), displayColour(ScreenColourOf(colour)) {
    awaitingFirstPoint = true;
}

// The symbol and the encoded state are not written; they come back only when Rebuild runs. Mode
// and level go out as the name and letter that ReadElement parses back.
void CDrawQrCode::WriteElement(CXMLWriter& writer, TextForm) const {
    writer.OpenElement(ObjectKindOf(kKindQrCode).element);
    writer.WriteAttribute("name", name);
    writer.WriteAttribute("a", cornerA);
    writer.WriteAttribute("b", cornerB);
    writer.WriteAttribute("mode", QrModeName(mode));
    writer.WriteAttribute("text", text);
    writer.WriteAttribute("field", field);
    writer.WriteAttribute("level", QrLevelLetter(level));
    writer.WriteAttribute("quiet", quiet);
    writer.WriteAttribute("cmyk", XmlColour{colour.value});
    writer.CloseElement();
}

// An unknown mode name or level letter keeps the current value through value_or; the same word
// buffer serves both reads.
void CDrawQrCode::ReadElement(CXMLReader& reader) {
    reader.ReadAttribute("name", name);
    reader.ReadAttribute("a", cornerA);
    reader.ReadAttribute("b", cornerB);
    QString word;
    if (reader.ReadAttribute("mode", word)) {
        mode = QrModeFromName(word).value_or(mode);
    }
    reader.ReadAttribute("text", text);
    reader.ReadAttribute("field", field);
    if (reader.ReadAttribute("level", word)) {
        level = QrLevelFromLetter(word).value_or(level);
    }
    reader.ReadAttribute("quiet", quiet);
    // Clamps a stored count into 0..40, so 100 becomes 40 and -3 becomes 0; ModuleSize never
    // divides by a width reduced by a negative quiet zone.
    quiet = std::clamp(quiet, 0, kMostQuietModules);
    // Seeded with the current colour so a missing attribute keeps it; SetColour is used rather
    // than plain assignment so displayColour follows.
    XmlColour inks{colour.value};
    if (reader.ReadAttribute("cmyk", inks)) {
        SetColour(CmykColour(inks.rgb));
    }
}

// Counts one problem, and appends a line naming the code to warnings, only when the last Rebuild
// found the content too large; otherwise it returns 0 and leaves warnings untouched.
int CDrawQrCode::CheckPrintQuality(QString& warnings) const {
    if (!overCapacity) {
        return 0;
    }
    warnings += name + QStringLiteral("二维码的内容超出容量，无法生成\n");
    return 1;
}

// The distance is 0 when TouchesBox reports the point's degenerate box as touching, and otherwise
// a fixed 100.
double CDrawQrCode::DistanceTo(DesignPoint p) const {
    return TouchesBox(DesignRect(p, p)) ? 0.0 : 100.0;
}

bool CDrawQrCode::HasPropertyPanel() const {
    return true;
}

QString CDrawQrCode::KindName() const {
    return ObjectKindName(kKindQrCode);
}

ObjectKind CDrawQrCode::KindCode() const {
    return kKindQrCode;
}

// Opens the panel both for a tool and for an existing object, and records that in editing so
// StopEditing closes it once.
void CDrawQrCode::StartEditing(EditStart) {
    awaitingFirstPoint = true;
    editing = true;
    OpenPropertyPanel(PanelKind::kQrCode, document, *this);
    // A tool shows what it will place while it is dragged out.
    Rebuild();
}

// Repaints first, then closes the panel only if editing is set; a second call finds it false and
// closes nothing.
void CDrawQrCode::StopEditing() {
    Invalidate(RepaintErase::kErase);
    if (editing) {
        editing = false;
        ClosePropertyPanel(PanelKind::kQrCode);
    }
}

void CDrawQrCode::Invalidate(RepaintErase erase) {
    InvalidateBox(erase);
}

// Centres the largest square that fits the normalised box: a box from (0, 0) to (100, 60) gives a
// side of 60 with left 20 and top 0.
DesignRect CDrawQrCode::CodeSquare() const {
    const DesignRect box = Box().Normalised();
    const double side = std::min(box.x2 - box.x1, box.y2 - box.y1);
    const double left = (box.x1 + box.x2 - side) / 2.0;
    const double top = (box.y1 + box.y2 - side) / 2.0;
    return DesignRect(left, top, left + side, top + side);
}

// The square's side is shared by the symbol and by quiet modules on both sides: a 21-module symbol
// with quiet 4 in a 58-unit square gives 58 / 29 = 2 units per module.
double CDrawQrCode::ModuleSize() const {
    if (symbol.IsEmpty()) {
        return 0.0;
    }
    const DesignRect square = CodeSquare();
    return (square.x2 - square.x1) / (symbol.Width() + 2 * quiet);
}

// The marker wins because an over-capacity code has no symbol; a content that produced no symbol
// without being over capacity draws nothing.
void CDrawQrCode::Draw(CContext& context, ObjectDrawMode) {
    if (overCapacity) {
        DrawOverCapacityMarker(context);
    } else if (!symbol.IsEmpty()) {
        DrawSymbol(context);
    }
}

void CDrawQrCode::DrawSymbol(CContext& context) const {
    const DesignRect square = CodeSquare();
    const double module = ModuleSize();
    // The symbol's origin is offset by the quiet zone on both axes; the quiet modules themselves
    // are never painted.
    const double left = square.x1 + quiet * module;
    const double top = square.y1 + quiet * module;
    // One closed figure per run, so that neighbouring modules join without
    // seams at any scale.
    std::vector<PathPoint> points;
    // Each row run becomes one rectangle in module units: a run at row 3, column 5, length 4 spans
    // columns 5 to 9 and rows 3 to 4.
    for (const QrRowRun& run : symbol.RowRuns()) {
        const double x1 = left + run.column * module;
        const double x2 = left + (run.column + run.length) * module;
        const double y1 = top + run.row * module;
        const double y2 = top + (run.row + 1) * module;
        points.push_back(PathPoint{x1, y1, kSegmentMove});
        points.push_back(PathPoint{x2, y1, kSegmentLine});
        points.push_back(PathPoint{x2, y2, kSegmentLine});
        points.push_back(PathPoint{x1, y2, kSegmentCloseLine});
    }
    // A solid fill in the code's CMYK colour and its screen form; PathAt then fills all the closed
    // figures in one call at zero offset.
    ListOfFillStyles fill;
    fill.fillIndex = kFillSolid;
    fill.colour = colour;
    fill.displayColour = displayColour;
    context.SelectPen(kNullPen, 0, displayColour);
    context.GetDC().SetDrawMode(DrawMode::CopyPen);
    context.PathAt(points, 0.0, 0.0, &fill);
}

// A red frame with both diagonals over CodeSquare, drawn with a hollow brush so whatever lies
// beneath stays visible.
void CDrawQrCode::DrawOverCapacityMarker(CContext& context) const {
    const DesignRect square = CodeSquare();
    context.SelectHollowBrush();
    context.SelectPen(0, 1, kMarkerColour);
    context.GetDC().SetDrawMode(DrawMode::CopyPen);
    context.Rectangle(square);
    context.MoveTo(square.x1, square.y1);
    context.LineTo(square.x2, square.y2);
    context.MoveTo(square.x2, square.y1);
    context.LineTo(square.x1, square.y2);
}

// Both sides take the longer distance and copysign keeps the drag's direction on each axis:
// cornerA (10, 10) toward (4, 30) gives cornerB (-10, 30).
void CDrawQrCode::SquareToward(DesignPoint p) {
    const double dx = p.x - cornerA.x;
    const double dy = p.y - cornerA.y;
    const double side = std::max(std::abs(dx), std::abs(dy));
    cornerB = DesignPoint{cornerA.x + std::copysign(side, dx), cornerA.y + std::copysign(side, dy)};
}

// Before the press the tool does nothing; after it, the old and the new squares are both
// invalidated so the previous outline is erased.
void CDrawQrCode::OnPointerMove(DesignPoint p, DesignPoint, PointerModifiers) {
    if (awaitingFirstPoint) {
        return;
    }
    Invalidate(RepaintErase::kErase);
    SquareToward(p);
    Invalidate(RepaintErase::kErase);
}

// Every press opens an undo level, including the first, which only records the corner and waits.
void CDrawQrCode::OnLeftDown(DesignPoint p, DesignPoint, PointerModifiers) {
    if (document == nullptr) {
        return;
    }
    document->StartUndoLevel();
    if (awaitingFirstPoint) {
        cornerA = p;
        cornerB = p;
        awaitingFirstPoint = false;
        Invalidate(RepaintErase::kErase);
        return;
    }
    // A press whose release never came: this press ends the gesture.
    PlaceToward(p);
}

// True when a placement was in progress; afterwards the tool waits for a new first press.
bool CDrawQrCode::OnRightDown(DesignPoint, DesignPoint, PointerModifiers) {
    return CancelPlacement();
}

// Any release after a press places the code, with no drag threshold here, because PlacedSquare
// turns a short drag into a click-sized square.
void CDrawQrCode::OnLeftUp(DesignPoint p, PointerModifiers) {
    if (awaitingFirstPoint || document == nullptr) {
        return;
    }
    PlaceToward(p);
}

// Order matters: the corners are set before PlaceCopy so the copy gets the fitted square, and
// CancelPlacement then resets this tool for the next code; the card reference is held across these
// calls for SelectPlacedAndEdit.
void CDrawQrCode::PlaceToward(DesignPoint p) {
    Invalidate(RepaintErase::kErase);
    COrvikDoc& card = *document;
    const DesignRect square = PlacedSquare(cornerA, p, card.details);
    cornerA = DesignPoint{square.x1, square.y1};
    cornerB = DesignPoint{square.x2, square.y2};
    PlaceCopy();
    CancelPlacement();
    SelectPlacedAndEdit(card);
}

// Corners take the larger of the dragged width and height and edges take the size they change,
// while the opposite edges stay: dragging the right edge of a 50 square 10 units right gives width
// 60, so the bottom moves to 60 too.
void CDrawQrCode::DragHandle(HandleCode handle, double dx, double dy, PointerModifiers modifiers) {
    if (!IsResizeHandle(handle)) {
        CDrawRectOutline::DragHandle(handle, dx, dy, modifiers);
        return;
    }
    Invalidate(RepaintErase::kErase);
    // Normalised so that the width and height below are non-negative and x1, y1 are the smaller
    // coordinates.
    DesignRect box = DragBoxHandle(Box(), handle, dx, dy).Normalised();
    const double width = box.x2 - box.x1;
    const double height = box.y2 - box.y1;
    const double side = handle == HandleCode::kLeft || handle == HandleCode::kRight ? width
                        : handle == HandleCode::kTop || handle == HandleCode::kBottom
                            ? height
                            : std::max(width, height);
    if (MovesLeftEdge(handle)) {
        box.x1 = box.x2 - side;
    } else {
        box.x2 = box.x1 + side;
    }
    if (MovesTopEdge(handle)) {
        box.y1 = box.y2 - side;
    } else {
        box.y2 = box.y1 + side;
    }
    cornerA = DesignPoint{box.x1, box.y1};
    cornerB = DesignPoint{box.x2, box.y2};
    Invalidate(RepaintErase::kErase);
    UpdateStatusBar();
}

// The copy keeps the symbol and the encoded state, so it paints without encoding again; editing is
// cleared so the copy's StopEditing does not close the panel the original opened.
std::unique_ptr<CDrawingObject> CDrawQrCode::Clone() const {
    auto copy = std::make_unique<CDrawQrCode>(*this);
    copy->editing = false;
    return copy;
}

CommandId CDrawQrCode::ToolCommandId() const {
    return kCommandQrCodeTool;
}

// The card-dependent modes give an empty string without a card, and so does a field mode whose
// field is not found.
QString CDrawQrCode::Content() const {
    switch (mode) {
    case QrMode::VCard:
        return document != nullptr ? MakeVCard(*document) : QString();
    case QrMode::Text:
        return text;
    case QrMode::Field: {
        const CDrawText* source = document != nullptr ? FindCardField(*document, field) : nullptr;
        return source != nullptr ? source->text : QString();
    }
    }
    // Reached only for a mode outside the three cases.
    return QString();
}

// Returns early when the content and level match the last encoding, so it can run on every field
// change; encoded makes the first call encode even an empty content.
void CDrawQrCode::Rebuild() {
    const QString content = Content();
    if (encoded && content == encodedContent && level == encodedLevel) {
        return;
    }
    Invalidate(RepaintErase::kErase);
    const QByteArray bytes = content.toUtf8();
    symbol = QrSymbol::Encode(bytes, level);
    // Over capacity means there were bytes but no symbol came out; an empty content is never over
    // capacity.
    overCapacity = !bytes.isEmpty() && symbol.IsEmpty();
    encodedContent = content;
    encodedLevel = level;
    encodedBytes = static_cast<int>(bytes.size());
    // The capacity depends on the level and on NeedsUtf8Mark for these bytes, and is kept only for
    // CapacityMessage.
    encodedCapacity = QrByteCapacity(level, NeedsUtf8Mark(bytes));
    encoded = true;
    Invalidate(RepaintErase::kErase);
}

// Reports the byte count, level letter and capacity recorded by the last Rebuild, not the current
// settings.
QString CDrawQrCode::CapacityMessage() const {
    if (!overCapacity) {
        return QString();
    }
    return QStringLiteral("内容有 %1 字节，超出纠错级别 %2 的容量 %3 字节，二维码无法生成。"
                          "请减少内容或选用较低的纠错级别。")
        .arg(encodedBytes)
        .arg(QrLevelLetter(encodedLevel))
        .arg(encodedCapacity);
}

// Keeps displayColour in step with colour; assigning colour alone would leave the screen colour
// stale.
void CDrawQrCode::SetColour(CmykColour inks) {
    colour = inks;
    displayColour = ScreenColourOf(inks);
}

// Starts at the card's top-level objects.
void RefreshQrCodes(COrvikDoc& card) {
    RefreshCodesIn(card.Objects());
}
