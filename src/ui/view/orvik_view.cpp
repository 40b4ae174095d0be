/*
 * Shows the design's active card in a scroll area and routes the mouse to the card's current tool.
 * Pixels become design points through the card's own transform, whose scale and origin stay with
 * each card. A buffered picture is invalidated area by area and refreshed when the viewport
 * paints. SetScrollPosition keeps the origin clamped and the scroll bars and two rulers in step
 * with it. The design reports its changes through view hints that reach OnViewHint. With no cards,
 * most methods return at once and the viewport is filled grey.
 */
#include "ui/view/orvik_view.h"

#include "editing/tools/context_menus.h"
#include "editing/tools/edit_tool.h"
#include "model/document/card_document.h"
#include "model/document/edit_item.h"
#include "model/document/handle_codes.h"
#include "model/document/multi_card_document.h"
#include "model/document/view_hints.h"
#include "objects/kinds/grid_snap.h"
#include "render/context/tracker_handles.h"
#include "ui/view/ruler_bar.h"
#include "ui/view/view_geometry.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Origins closer than this on both axes count as the same, so floating-point noise does not
// trigger a redraw.
constexpr double kSameOrigin = 0.001;
const QColor kNoCardColour(0xC0, 0xC0, 0xC0);

// Only Control and Shift reach the tools; other modifiers are dropped.
PointerModifiers ModifiersOf(Qt::KeyboardModifiers modifiers) {
    return PointerModifiers{.control = modifiers.testFlag(Qt::ControlModifier),
                            .shift = modifiers.testFlag(Qt::ShiftModifier)};
}

// The cursor of each handle code.
Qt::CursorShape CursorFor(HandleCode code) {
    switch (code) {
    case HandleCode::kTopLeft:
    case HandleCode::kBottomRight:
        return Qt::SizeFDiagCursor;
    case HandleCode::kTopRight:
    case HandleCode::kBottomLeft:
        return Qt::SizeBDiagCursor;
    case HandleCode::kTop:
    case HandleCode::kBottom:
        return Qt::SizeVerCursor;
    case HandleCode::kRight:
    case HandleCode::kLeft:
        return Qt::SizeHorCursor;
    case HandleCode::kInside:
        return Qt::PointingHandCursor;
    case HandleCode::kZoom:
        return Qt::CrossCursor;
    case HandleCode::kMove:
        return Qt::SizeAllCursor;
    case HandleCode::kDragTool:
        return Qt::DragCopyCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// An item with sub-items becomes a submenu filled recursively and gets no action of its own; each
// leaf becomes an action.
void AddMenuItems(QMenu& menu, const std::vector<ContextMenuItem>& items, COrvikView& view) {
    for (const ContextMenuItem& item : items) {
        if (!item.items.empty()) {
            AddMenuItems(*menu.addMenu(item.text), item.items, view);
            continue;
        }
        QAction* action = menu.addAction(item.text);
        CommandState state;
        // The action is enabled only when the view handles the command and reports it enabled;
        // this is asked once, as the menu is built.
        action->setEnabled(view.UpdateCommand(item.commandId, state) && state.enabled);
        // The id is copied so the lambda captures a value; the loop's item reference would not
        // outlive the items vector.
        const CommandId commandId = item.commandId;
        QObject::connect(action, &QAction::triggered, &view,
                         [&view, commandId] { view.OnCommand(commandId); });
    }
}

} // namespace

COrvikView::COrvikView(COrvikMultiDoc& shownDesign, QWidget* parent)
    : QAbstractScrollArea(parent), design(shownDesign) {
    // Tracking delivers moves without a button held, so tools, rulers and the pointer position
    // follow the hover.
    viewport()->setMouseTracking(true);
    // paintEvent covers every pixel it is asked for, so Qt can skip erasing the background first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Bars that are not needed show disabled rather than disappear.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The design calls back here on changes; the destructor clears the handler so no call reaches
    // a destroyed view.
    design.SetViewHintHandler(
        [this](int hint, const doc_invalidrect* area) { OnViewHint(hint, area); });
    picture.Resize(viewport()->size());
    topRuler = new Ruler(design, true, viewport()->rect(), viewport());
    rightRuler = new Ruler(design, false, viewport()->rect(), viewport());
    // Forced, so the origin is clamped and the bars set up even though nothing appears to have
    // changed yet.
    SetScrollPosition(0.0, 0.0, true);
}

COrvikView::~COrvikView() {
    design.SetViewHintHandler(nullptr);
}

COrvikDoc* COrvikView::Card() const {
    // Null when the design has no cards; every caller checks for it.
    return design.CardCount() == 0 ? nullptr : design.ActiveCard();
}

double COrvikView::Zoom() const {
    const COrvikDoc* card = Card();
    return card != nullptr ? card->transform.scale : 1.0;
}

DesignPoint COrvikView::Origin() const {
    const COrvikDoc* card = Card();
    return card != nullptr ? card->transform.origin : DesignPoint{};
}

void COrvikView::SetZoom(double zoom) {
    COrvikDoc* card = Card();
    if (card == nullptr) {
        return;
    }
    card->transform.scale = zoom;
    // Re-applying the origin clamps it for the new scale; it is not skipped, since the scale now
    // differs from lastZoom.
    SetScrollPosition(card->transform.origin.x, card->transform.origin.y, false);
    InvalidateAll();
    Q_EMIT ZoomTextChanged(ZoomText());
}

QString COrvikView::ZoomText() const {
    // The percentage is truncated: a zoom of 1.255 shows as "125%".
    return QStringLiteral("%1%").arg(static_cast<int>(Zoom() * 100.0));
}

void COrvikView::SetScrollPosition(double x, double y, bool force) {
    COrvikDoc* card = Card();
    if (card == nullptr) {
        return;
    }
    DesignTransform& transform = card->transform;
    // The requested origin is never stored as given; ClampedOrigin bounds it from the page
    // details, viewport size and scale.
    const DesignPoint origin =
        ClampedOrigin(DesignPoint{x, y}, card->details, viewport()->size(), transform.scale);
    // Skipped when the origin moved less than kSameOrigin on both axes and the zoom is the one
    // last applied; force overrides this.
    if (!force && std::abs(origin.x - transform.origin.x) < kSameOrigin &&
        std::abs(origin.y - transform.origin.y) < kSameOrigin && transform.scale == lastZoom) {
        return;
    }
    transform.origin = origin;
    UpdateScrollBars();
    InvalidateAll();
    // Noted after applying, so the next call sees a zoom change as a real change.
    lastZoom = transform.scale;
}

void COrvikView::UpdateScrollBars() {
    const COrvikDoc* card = Card();
    if (card == nullptr) {
        return;
    }
    // Bar positions are design units shifted by the margin: value = margin + origin. For a page
    // 1000 wide, a margin of 50 and 400 units in view, total is 1100, range 0..700, page step 320,
    // single step 80, and origin -50 gives value 0.
    const int margin = PageMargin(card->details);
    const QSize client = ClientDesignSize(viewport()->size(), card->transform.scale);
    const auto update = [&](QScrollBar& bar, int pageLength, int clientLength, double origin) {
        const int total = pageLength + 2 * margin;
        // Steps and state before the range and value, whose signals tell
        // bars that follow this one (the design window's) to copy it all.
        bar.setPageStep(std::max(1, clientLength * 8 / 10));
        bar.setSingleStep(std::max(1, clientLength * 20 / 100));
        // The bar is disabled once the whole page and both margins fit in view.
        bar.setEnabled(clientLength < total);
        bar.setRange(0, std::max(0, total - clientLength));
        // The fractional part of the origin is cut off here.
        bar.setValue(margin + static_cast<int>(origin));
    };
    // setValue makes Qt call scrollContentsBy; the flag stops that call from writing the truncated
    // bar value back over the exact origin.
    updatingScrollBars = true;
    update(*horizontalScrollBar(), card->details.pageWidth, client.width(),
           card->transform.origin.x);
    update(*verticalScrollBar(), card->details.pageHeight, client.height(),
           card->transform.origin.y);
    updatingScrollBars = false;
}

void COrvikView::scrollContentsBy(int, int) {
    const COrvikDoc* card = Card();
    if (updatingScrollBars || card == nullptr) {
        return;
    }
    const int margin = PageMargin(card->details);
    // The inverse of the bar mapping in UpdateScrollBars: value minus margin gives the design
    // origin.
    SetScrollPosition(horizontalScrollBar()->value() - margin,
                      verticalScrollBar()->value() - margin, false);
}

void COrvikView::CentreOn(DesignPoint point) {
    COrvikDoc* card = Card();
    if (card == nullptr) {
        return;
    }
    // The design point at the viewport's centre, snapped to the grid; moving the origin by point -
    // centre brings point to the centre.
    const DesignPoint centre =
        SnappedPoint(QPoint(viewport()->width() / 2, viewport()->height() / 2));
    const DesignPoint origin = card->transform.origin;
    SetScrollPosition(origin.x + point.x - centre.x, origin.y + point.y - centre.y, false);
}

void COrvikView::CentreSelectionOrPage() {
    const COrvikDoc* card = Card();
    if (card == nullptr) {
        return;
    }
    DesignRect target(0, 0, card->details.pageWidth, card->details.pageHeight);
    // The target is the union of the normalised boxes of all selected objects, or the whole page
    // when nothing is selected.
    if (card->SelectionCount() > 0) {
        target = card->Selection().front()->Box().Normalised();
        for (const CDrawingObject* object : card->Selection()) {
            const DesignRect box = object->Box().Normalised();
            target = DesignRect(std::min(target.x1, box.x1), std::min(target.y1, box.y1),
                                std::max(target.x2, box.x2), std::max(target.y2, box.y2));
        }
    }
    const DesignPoint origin =
        CentringOrigin(DesignPoint{(target.x1 + target.x2) / 2.0, (target.y1 + target.y2) / 2.0},
                       viewport()->size(), card->transform.scale);
    SetScrollPosition(origin.x, origin.y, false);
}

void COrvikView::SelectCard(int index) {
    // Runs before the switch, so it is the card being left that gets the edit tool.
    MakeEditToolCurrent();
    design.SelectCard(index);
    if (const COrvikDoc* card = Card()) {
        // Forced, because the new card has its own origin and zoom, and lastZoom may come from the
        // old card.
        SetScrollPosition(card->transform.origin.x, card->transform.origin.y, true);
    }
    InvalidateAll();
}

void COrvikView::SuspendEditing() {
    COrvikDoc* card = Card();
    if (card == nullptr) {
        return;
    }
    // An edit tool just closes its object edit; any other tool is replaced by a fresh edit tool.
    if (auto* editTool = dynamic_cast<CDrawEditItem*>(card->CurrentTool())) {
        editTool->CloseObjectEdit();
    } else {
        MakeEditToolCurrent();
    }
}

void COrvikView::ResumeEditing() {
    COrvikDoc* card = Card();
    auto* editTool = card != nullptr ? dynamic_cast<CDrawEditItem*>(card->CurrentTool()) : nullptr;
    CDrawingObject* sole = card != nullptr ? card->SoleSelection() : nullptr;
    // Editing restarts only for an idle edit tool with exactly one selected object that has a
    // property panel.
    if (editTool != nullptr && editTool->IsIdle() && sole != nullptr && sole->HasPropertyPanel()) {
        editTool->StartEditing(EditStart::kNewTool);
    }
}

DesignPoint COrvikView::RawPoint(QPoint pixel) const {
    const COrvikDoc* card = Card();
    // With no card, pixel coordinates are returned unchanged as design coordinates.
    return card != nullptr ? card->transform.ToDesign(pixel.x(), pixel.y())
                           : DesignPoint{double(pixel.x()), double(pixel.y())};
}

DesignPoint COrvikView::SnappedPoint(QPoint pixel) const {
    const COrvikDoc* card = Card();
    const DesignPoint raw = RawPoint(pixel);
    return card != nullptr ? SnapToGrid(raw, card->grid) : raw;
}

const QImage& COrvikView::RefreshPicture() {
    // Resized on every call, so the buffer matches the viewport even before a resize event
    // arrives.
    picture.Resize(viewport()->size());
    if (COrvikDoc* card = Card()) {
        picture.Refresh(*card, card->transform);
    }
    return picture.Window();
}

const QImage& COrvikView::RepaintAll() {
    // The whole buffer is marked stale, so the refresh redraws everything.
    picture.InvalidateAll();
    return RefreshPicture();
}

void COrvikView::OnViewHint(int hint, const doc_invalidrect* area) {
    switch (hint) {
    case kHintRepaintAll:
        InvalidateAll();
        break;
    case kHintRepaintAreaErase:
    case kHintRepaintAreaNoErase:
        // An area hint without an area is ignored.
        if (area != nullptr) {
            InvalidateDesignArea(*area);
        }
        break;
    case kHintRefreshCursor:
        // The tool's cursor is asked again at the last snapped pointer point, as no new mouse
        // position comes with the hint.
        UpdateCursor(lastSnapped);
        break;
    case kHintRefreshLayout:
        Q_EMIT CardTabsChanged();
        // The cards changed, and with them perhaps the active one: show it
        // with its own scroll position and zoom.
        if (const COrvikDoc* card = Card()) {
            SetScrollPosition(card->transform.origin.x, card->transform.origin.y, true);
        }
        break;
    default:
        break;
    }
}

void COrvikView::InvalidateDesignArea(const doc_invalidrect& area) {
    const COrvikDoc* card = Card();
    if (card == nullptr) {
        return;
    }
    DesignRect rect = area.area.Normalised();
    rect.Inflate(area.margin, area.margin, area.margin, area.margin);
    // The corners are put in order below, since the device rectangle may come back with its
    // corners swapped.
    const DeviceRect pixels = card->transform.ToDevice(rect);
    // The selection frame and its handles reach a fixed number of pixels
    // outside an object's box, which a margin in design units misses at a
    // small zoom; one pixel more for the rounding of the corners.
    const int reach = 1 + (1 + kTrackerHandleSize + picture.Factor() - 1) / picture.Factor();
    const QRect window = QRect(QPoint(std::min(pixels.x1, pixels.x2), std::min(pixels.y1, pixels.y2)),
                               QPoint(std::max(pixels.x1, pixels.x2), std::max(pixels.y1, pixels.y2)))
                             .adjusted(-reach, -reach, reach, reach);
    // The buffer area is marked stale and the same pixels are scheduled for painting, so the next
    // paint redraws them.
    picture.Invalidate(window);
    viewport()->update(window);
}

void COrvikView::InvalidateAll() {
    picture.InvalidateAll();
    viewport()->update();
    // The bars follow every scroll and zoom.
    topRuler->update();
    rightRuler->update();
}

void COrvikView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (Card() == nullptr) {
        painter.fillRect(event->rect(), kNoCardColour);
        return;
    }
    const QImage& window = RefreshPicture();
    // Only the event's rectangle is copied from the refreshed buffer to the screen.
    painter.drawImage(event->rect(), window, event->rect());
}

void COrvikView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    picture.Resize(viewport()->size());
    topRuler->Relocate(viewport()->rect());
    rightRuler->Relocate(viewport()->rect());
    // Forced, so the current origin is clamped again for the new viewport size and the bars get
    // new steps and ranges.
    SetScrollPosition(Origin().x, Origin().y, true);
}

void COrvikView::UpdateCursor(DesignPoint point) {
    const COrvikDoc* card = Card();
    CDrawingObject* tool = card != nullptr ? card->CurrentTool() : nullptr;
    const HandleCode code = tool != nullptr ? tool->ToolCursorAt(point) : HandleCode::kNone;
    // With no tool or no handle under the point, the viewport falls back to its default cursor.
    if (code == HandleCode::kNone) {
        viewport()->unsetCursor();
    } else {
        viewport()->setCursor(CursorFor(code));
    }
}

void COrvikView::mousePressEvent(QMouseEvent* event) {
    COrvikDoc* card = Card();
    if (card == nullptr) {
        return;
    }
    const QPoint pixel = event->position().toPoint();
    const DesignPoint snapped = SnappedPoint(pixel);
    const DesignPoint raw = RawPoint(pixel);
    const PointerModifiers modifiers = ModifiersOf(event->modifiers());
    switch (event->button()) {
    case Qt::LeftButton:
        // The last point is kept for panning, zoom centring and cursor refreshes.
        lastSnapped = snapped;
        if (CDrawingObject* tool = card->CurrentTool()) {
            tool->OnLeftDown(snapped, raw, modifiers);
        }
        // A left release reaches the tool only after a left press was seen in this view.
        leftButtonDown = true;
        break;
    case Qt::RightButton: {
        lastSnapped = snapped;
        CDrawingObject* tool = card->CurrentTool();
        // A missing tool, or one that declines the right press, is replaced by the edit tool;
        // otherwise an edit tool may ask for a context menu, and MenuId{} means none.
        if (tool == nullptr || !tool->OnRightDown(snapped, raw, modifiers)) {
            MakeEditToolCurrent();
        } else if (auto* editTool = dynamic_cast<CDrawEditItem*>(card->CurrentTool())) {
            if (const MenuId menu = editTool->TakeRequestedMenu(); menu != MenuId{}) {
                ShowContextMenu(menu, event->globalPosition().toPoint());
            }
        }
        break;
    }
    case Qt::MiddleButton:
        // While panning, moves scroll the view instead of reaching the tool.
        panning = true;
        break;
    default:
        break;
    }
}

void COrvikView::mouseReleaseEvent(QMouseEvent* event) {
    COrvikDoc* card = Card();
    if (card == nullptr) {
        return;
    }
    const QPoint pixel = event->position().toPoint();
    const DesignPoint snapped = SnappedPoint(pixel);
    const PointerModifiers modifiers = ModifiersOf(event->modifiers());
    switch (event->button()) {
    case Qt::LeftButton:
        if (leftButtonDown) {
            lastSnapped = snapped;
            if (CDrawingObject* tool = card->CurrentTool()) {
                tool->OnLeftUp(snapped, modifiers);
            }
        }
        break;
    case Qt::RightButton:
        lastSnapped = snapped;
        if (CDrawingObject* tool = card->CurrentTool()) {
            tool->OnRightUp(snapped, RawPoint(pixel), modifiers);
        }
        break;
    case Qt::MiddleButton:
        panning = false;
        break;
    default:
        break;
    }
}

void COrvikView::mouseDoubleClickEvent(QMouseEvent* event) {
    COrvikDoc* card = Card();
    if (card == nullptr || event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint pixel = event->position().toPoint();
    lastSnapped = SnappedPoint(pixel);
    if (CDrawingObject* tool = card->CurrentTool()) {
        tool->OnLeftDoubleClick(lastSnapped, RawPoint(pixel), ModifiersOf(event->modifiers()));
    }
}

void COrvikView::mouseMoveEvent(QMouseEvent* event) {
    COrvikDoc* card = Card();
    if (card == nullptr) {
        return;
    }
    const QPoint pixel = event->position().toPoint();
    const DesignPoint snapped = SnappedPoint(pixel);
    if (panning) {
        const DesignPoint origin = card->transform.origin;
        // The origin shifts by the pointer's travel in design units so the grabbed point stays
        // under the pointer: last x 100, now 90, origin 0 gives origin 10.
        SetScrollPosition(lastSnapped.x + origin.x - snapped.x,
                          lastSnapped.y + origin.y - snapped.y, false);
        // Taken again under the new origin, so the next move measures from the grabbed point
        // rather than adding this move twice.
        lastSnapped = SnappedPoint(pixel);
        return;
    }
    const DesignPoint raw = RawPoint(pixel);
    lastSnapped = snapped;
    topRuler->ShowPointer(pixel.x(), pixel.y());
    rightRuler->ShowPointer(pixel.x(), pixel.y());
    Q_EMIT PointerPositionChanged(card->FormatPoint(snapped.x, snapped.y));
    if (CDrawingObject* tool = card->CurrentTool()) {
        tool->OnPointerMove(snapped, raw, ModifiersOf(event->modifiers()));
    }
    // The cursor is chosen at the raw, unsnapped point, so handles react to the exact pointer
    // position.
    UpdateCursor(raw);
}

bool COrvikView::viewportEvent(QEvent* event) {
    // Leaving the viewport clears the card's pointed object, as no further move will reach it.
    if (event->type() == QEvent::Leave) {
        if (COrvikDoc* card = Card()) {
            card->SetPointedObject(nullptr);
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void COrvikView::wheelEvent(QWheelEvent* event) {
    // Any delta that is not upward zooms out, including a zero vertical delta from a sideways
    // scroll.
    if (event->angleDelta().y() > 0) {
        ZoomIn();
    } else {
        ZoomOut();
    }
    event->accept();
}

void COrvikView::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const int key = event->key();
    if (control && (key == Qt::Key_Equal || key == Qt::Key_Plus)) {
        ZoomIn();
    } else if (control && key == Qt::Key_Minus) {
        ZoomOut();
    } else if (control && key == Qt::Key_A) {
        SelectAll();
    } else if (control && key == Qt::Key_D) {
        // Control+D cycles the container mode through 0, 1, 2, 3 and back to 0.
        design.containerMode = design.containerMode >= 3 ? 0 : design.containerMode + 1;
    } else if (key == Qt::Key_H) {
        CentreSelectionOrPage();
    }
    // Every key reaches Nudge, with the autorepeat count at least 1; a key with no move leaves the
    // selection alone.
    Nudge(key, std::max(1, event->count()));
    event->accept();
}

void COrvikView::ShowContextMenu(MenuId menuId, QPoint globalPosition) {
    auto* menu = new QMenu(this); // deleted by Qt when it closes
    menu->setAttribute(Qt::WA_DeleteOnClose);
    AddMenuItems(*menu, ContextMenuItems(menuId), *this);
    // The last menu shown is kept in contextMenu.
    contextMenu = menu;
    menu->popup(globalPosition);
}

void COrvikView::MakeEditToolCurrent() {
    if (COrvikDoc* card = Card()) {
        card->SetCurrentTool(MakeEditTool(*card));
    }
}

void COrvikView::ZoomIn() {
    SetZoom(ZoomedIn(Zoom()));
    // Zooming in recentres on the last pointer point; zooming out only re-clamps the current
    // origin.
    CentreOn(lastSnapped);
}

void COrvikView::ZoomToFit() {
    const COrvikDoc* card = Card();
    if (card == nullptr) {
        return;
    }
    // The fit zoom is set first, as the centring origin depends on the scale.
    const double zoom = FitZoom(card->details, viewport()->size());
    SetZoom(zoom);
    const DesignPoint origin = CentringOrigin(
        DesignPoint{card->details.pageWidth / 2.0, card->details.pageHeight / 2.0},
        viewport()->size(), zoom);
    SetScrollPosition(origin.x, origin.y, false);
}

void COrvikView::ZoomToActualSize() {
    SetZoom(1.0);
    CentreOn(lastSnapped);
}

void COrvikView::ZoomOut() {
    SetZoom(ZoomedOut(Zoom()));
}

void COrvikView::SelectAll() {
    COrvikDoc* card = Card();
    if (card == nullptr) {
        return;
    }
    // Each object is selected and repainted so it shows its frame; the status bar is updated only
    // for a single object.
    card->DeselectAll();
    for (const auto& object : card->Objects()) {
        card->Select(object.get());
        object->Invalidate(RepaintErase::kErase);
    }
    if (CDrawingObject* sole = card->SoleSelection()) {
        sole->UpdateStatusBar();
    }
}

void COrvikView::Nudge(int key, int repeat) {
    COrvikDoc* card = Card();
    if (card == nullptr || card->SelectionCount() == 0) {
        return;
    }
    CDrawingObject* first = card->Selection().front();
    // The move is computed from the first selected object's corner and the grid, and the whole
    // selection moves by it.
    const DesignPoint move = NudgeMove(key, repeat, first->CornerA(), card->grid);
    if (move.x == 0.0 && move.y == 0.0) {
        return;
    }
    // The undo level is opened and the selection recorded before moving, so the nudge can be
    // undone.
    card->StartUndoLevel();
    card->RecordSelectionChange();
    card->MoveSelection(move.x, move.y);
    card->SetModified(true);
    first->UpdateStatusBar();
}
