/*
 * Provides the default behaviour of every card object and tool. Most virtual operations do nothing
 * or return a neutral value, and the shared geometry is the two corners, which may lie in either
 * order. Hit testing, repainting, shifting, turning and resizing all work on those corners. Resize
 * goes through DragHandle, so a kind that implements DragHandle also gets resizing. The pointer
 * handlers form a two-click placing tool: the first left-down fixes cornerA, pointer moves track
 * cornerB, and the next left-down places a clone through PlaceCopy. The file also holds a legacy
 * binary reader and the status-bar text.
 */
#include "model/document/drawing_object.h"

#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"

#include <QDataStream>

#include <cmath>
#include <cstdint>

namespace {

// Extents below this count as a point.
constexpr double kDegenerateExtent = 0.001;
constexpr double kNotNear = 100.0;

// Each coordinate is a signed 32-bit integer widened to double; the caller sets the byte order.
DesignPoint ReadLegacyPoint(QDataStream& stream) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    stream >> x >> y;
    return DesignPoint{static_cast<double>(x), static_cast<double>(y)};
}

// Rotates a point a quarter turn about the centre, or mirrors it horizontally. With centre (0,0)
// and p (10,0): kRight gives (0,-10), kLeft gives (0,10) and kMirror gives (-10,0). Any other
// direction leaves the point unchanged.
DesignPoint TurnPoint(DesignPoint p, DesignPoint centre, TurnDirection direction) {
    const double x = p.x - centre.x;
    const double y = p.y - centre.y;
    switch (direction) {
    case TurnDirection::kRight:
        return DesignPoint{y + centre.x, -x + centre.y};
    case TurnDirection::kLeft:
        return DesignPoint{-y + centre.x, x + centre.y};
    case TurnDirection::kMirror:
        return DesignPoint{-x + centre.x, y + centre.y};
    default:
        return p;
    }
}

} // namespace

CDrawingObject::~CDrawingObject() = default;

void CDrawingObject::ReadLegacyStream(QDataStream& stream) {
    // The stream's own byte order is restored afterwards, so the caller's later reads are
    // unaffected.
    const QDataStream::ByteOrder previous = stream.byteOrder();
    stream.setByteOrder(QDataStream::LittleEndian);
    cornerA = ReadLegacyPoint(stream);
    cornerB = ReadLegacyPoint(stream);
    stream.setByteOrder(previous);
}

void CDrawingObject::WriteElement(CXMLWriter&, TextForm) const {}

void CDrawingObject::ReadElement(CXMLReader&) {}

int CDrawingObject::WriteCdrRecords(QDataStream&) const {
    return 0;
}

int CDrawingObject::CheckPrintQuality(QString&) const {
    return 0;
}

void CDrawingObject::BeginConnections(int&) const {}

bool CDrawingObject::NextConnection(int&) const {
    return false;
}

// The base only ever answers 0 or kNotNear, by testing a point-sized box.
double CDrawingObject::DistanceTo(DesignPoint p) const {
    return TouchesBox(DesignRect(p, p)) ? 0.0 : kNotNear;
}

// The object's corners may be in either order, so a side rejects only when the query lies beyond
// both corners there. For an object spanning x 10..20, a query box starting at x 25 gives 25 > 10
// and 25 >= 20, so the answer is false.
bool CDrawingObject::TouchesBox(const DesignRect& box) const {
    const double x1 = cornerA.x;
    const double y1 = cornerA.y;
    const double x2 = cornerB.x;
    const double y2 = cornerB.y;
    if (box.x1 > x1 && box.x1 >= x2) {
        return false;
    }
    if (box.x2 < x1 && box.x2 <= x2) {
        return false;
    }
    if (box.y1 > y1 && box.y1 >= y2) {
        return false;
    }
    if (box.y2 < y1 && box.y2 <= y2) {
        return false;
    }
    return true;
}

bool CDrawingObject::HasPropertyPanel() const {
    return false;
}

QString CDrawingObject::KindName() const {
    return QStringLiteral("??");
}

ObjectKind CDrawingObject::KindCode() const {
    return kKindPlain;
}

void CDrawingObject::MarkUsedResources(TextForm) const {}

QString CDrawingObject::MatchText(const QString&) const {
    return QString();
}

void CDrawingObject::StartEditing(EditStart) {}

void CDrawingObject::StopEditing() {
    Invalidate(RepaintErase::kErase);
}

// Pane 0 shows cornerA and the extent B minus A, which is negative for reversed corners. Pane 1
// shows the selection count and, for a single selected object, its kind name and name.
void CDrawingObject::UpdateStatusBar() const {
    if (document == nullptr) {
        return;
    }
    document->SetStatusText(
        0, document->FormatPoint(cornerA.x, cornerA.y) + QStringLiteral(", ") +
               document->FormatPoint(cornerB.x - cornerA.x, cornerB.y - cornerA.y));
    QString selected = QStringLiteral("选中%1个对象").arg(document->SelectionCount());
    if (CDrawingObject* sole = document->SoleSelection()) {
        selected += QStringLiteral(",%1,%2").arg(sole->KindName(), sole->name);
    }
    document->SetStatusText(1, selected);
}

// A box is skipped only when it is below kDegenerateExtent in both directions. A horizontal line
// with zero height still repaints.
void CDrawingObject::Invalidate(RepaintErase erase) {
    if (document == nullptr) {
        return;
    }
    if (std::abs(cornerB.x - cornerA.x) >= kDegenerateExtent ||
        std::abs(cornerB.y - cornerA.y) >= kDegenerateExtent) {
        document->RepaintArea(Box(), erase, 0);
    }
}

void CDrawingObject::Draw(CContext&, ObjectDrawMode) {}

void CDrawingObject::DrawSelectionFrame(CContext&, FrameLine) {}

// Both corners move by the same amount, so the extent and the corner order stay the same.
void CDrawingObject::Shift(double dx, double dy) {
    cornerA.x += dx;
    cornerB.x += dx;
    cornerA.y += dy;
    cornerB.y += dy;
}

// The handle on cornerB's side is dragged so that the extent becomes the wanted size. For corners
// at x 0 and 50 and a width of 80, kRight moves by -50 + 80 = 30. Width is set first with dy 0,
// then height with dx 0.
void CDrawingObject::Resize(double width, double height) {
    const HandleCode horizontal = cornerA.x > cornerB.x ? HandleCode::kLeft : HandleCode::kRight;
    DragHandle(horizontal, (cornerA.x - cornerB.x) + width, 0.0, PointerModifiers{});
    const HandleCode vertical = cornerA.y > cornerB.y ? HandleCode::kTop : HandleCode::kBottom;
    DragHandle(vertical, 0.0, (cornerA.y - cornerB.y) + height, PointerModifiers{});
}

// Before the first click there is no box to stretch. Afterwards the old and the new box are both
// repainted around the change of cornerB.
void CDrawingObject::OnPointerMove(DesignPoint p, DesignPoint, PointerModifiers) {
    if (awaitingFirstPoint) {
        return;
    }
    Invalidate(RepaintErase::kErase);
    cornerB = p;
    Invalidate(RepaintErase::kErase);
}

// An undo level opens on every left click, whichever branch follows.
void CDrawingObject::OnLeftDown(DesignPoint p, DesignPoint, PointerModifiers) {
    if (document != nullptr) {
        document->StartUndoLevel();
    }
    // cornerB is set before the branch so that the repaint on the second click covers the final
    // box.
    cornerB = p;
    if (awaitingFirstPoint) {
        cornerA = p;
        cornerB = p;
        awaitingFirstPoint = false;
        Invalidate(RepaintErase::kErase);
        return;
    }
    Invalidate(RepaintErase::kErase);
    // When the kind cannot be cloned, awaitingFirstPoint stays false, and the next shape starts
    // from this point as its cornerA.
    PlaceCopy();
    cornerA = cornerB;
}

void CDrawingObject::OnLeftDoubleClick(DesignPoint, DesignPoint, PointerModifiers) {}

// The base never uses the click; it only repaints itself.
bool CDrawingObject::OnRightDown(DesignPoint, DesignPoint, PointerModifiers) {
    Invalidate(RepaintErase::kErase);
    return false;
}

void CDrawingObject::OnLeftUp(DesignPoint, PointerModifiers) {}

void CDrawingObject::OnRightUp(DesignPoint, DesignPoint, PointerModifiers) {}

bool CDrawingObject::AllowsAspectLock() const {
    return true;
}

void CDrawingObject::OnContextCommand(DesignPoint, CommandId) {}

void CDrawingObject::CloseShape(DesignPoint) {}

MenuId CDrawingObject::ContextMenuId() const {
    return kGeneralContextMenu;
}

HandleCode CDrawingObject::HandleAt(DesignPoint) const {
    return HandleCode::kNone;
}

void CDrawingObject::DragHandle(HandleCode, double, double, PointerModifiers) {}

HandleCode CDrawingObject::ToolCursorAt(DesignPoint) const {
    return HandleCode::kNone;
}

// The whole box, edges included, offers the move cursor.
HandleCode CDrawingObject::EditCursorAt(DesignPoint p) const {
    return TouchesBox(DesignRect(p, p)) ? HandleCode::kMove : HandleCode::kNone;
}

void CDrawingObject::TakeCurrentDefaults() {}

std::unique_ptr<CDrawingObject> CDrawingObject::Clone() const {
    return nullptr;
}

// Both corners turn about the same centre, so a quarter turn swaps the box's width and height.
void CDrawingObject::Turn(DesignPoint centre, TurnDirection direction) {
    cornerA = TurnPoint(cornerA, centre, direction);
    cornerB = TurnPoint(cornerB, centre, direction);
}

bool CDrawingObject::IsGuideRuler() const {
    return false;
}

CommandId CDrawingObject::ToolCommandId() const {
    return kNoToolCommand;
}

// awaitingFirstPoint is set only when a clone exists, even when there is no card. Without a card
// the clone is destroyed and null is returned.
CDrawingObject* CDrawingObject::PlaceCopy() {
    std::unique_ptr<CDrawingObject> copy = Clone();
    if (copy == nullptr) {
        return nullptr;
    }
    awaitingFirstPoint = true;
    return document != nullptr ? document->Add(std::move(copy)) : nullptr;
}
