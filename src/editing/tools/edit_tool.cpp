/*
 * Implements the select-and-edit tool as a state machine over pointer events. OnLeftDown grabs a
 * handle of the sole selected object, starts dragging the selection, or, with nothing selected,
 * starts a rubber band. OnPointerMove then resizes, grows the band, moves the selection through
 * CDragUtils, or only marks the object under the pointer. OnLeftUp ends the drag or selects what
 * the band covers. idle tells whether the sole selected object is open for editing.
 */
#include "editing/tools/edit_tool.h"

#include "base/services/process_hooks.h"
#include "editing/tools/band.h"
#include "editing/tools/object_pick.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/handle_codes.h"

#include <cmath>
#include <memory>

namespace {

// Offsets below this on both axes count as no movement, so tiny pointer steps neither move, resize
// nor grow the band.
constexpr double kLeastMove = 0.001;
constexpr HandleCode kMoveCursor = HandleCode::kMove;

// Shift, as Ctrl, adds the object under the pointer to the selection or
// takes it out, as users of other design programs expect.
bool Toggles(PointerModifiers modifiers) {
    return modifiers.control || modifiers.shift;
}

bool Moved(double dx, double dy) {
    return std::abs(dx) >= kLeastMove || std::abs(dy) >= kLeastMove;
}

// With the aspect lock, a corner drag follows the object's diagonal.
void LockToDiagonal(const CDrawingObject& object, HandleCode handle, double& dx, double& dy) {
    // The slope is height over width, and a zero width or zero height falls back to 1, so the
    // later division by the slope never divides by zero. For example, corners (0,0) and (40,20)
    // give 0.5.
    const double width = object.CornerB().x - object.CornerA().x;
    double slope = width == 0.0 ? 1.0 : (object.CornerB().y - object.CornerA().y) / width;
    if (slope == 0.0) {
        slope = 1.0;
    }
    // On this diagonal the larger offset drives and the other follows. With slope 0.5, a drag of
    // (10, 2) becomes (10, 5).
    if (handle == HandleCode::kTopLeft || handle == HandleCode::kBottomRight) {
        if (std::abs(dy) < std::abs(dx)) {
            dy = slope * dx;
        } else {
            dx = dy / slope;
        }
    } else if (handle == HandleCode::kTopRight || handle == HandleCode::kBottomLeft) {
        // On the opposite diagonal the sign flips: with slope 0.5, (10, 2) becomes (10, -5). A
        // handle that is not a corner leaves both offsets unchanged.
        if (std::abs(dy) < std::abs(dx)) {
            dy = -slope * dx;
        } else {
            dx = -dy / slope;
        }
    }
}

} // namespace

CDrawEditItem::CDrawEditItem(COrvikDoc* owningCard)
    : CDrawEditItemBase(owningCard), dragUtils(*owningCard) {}

void CDrawEditItem::StopEditing() {
    dragUtils.Finish();
    CDrawEditItemBase::StopEditing();
}

void CDrawEditItem::Draw(CContext& context, ObjectDrawMode) {
    if (!banding) {
        return;
    }
    DrawBand(context, Box());
}

void CDrawEditItem::SelectAtPoint(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) {
    COrvikDoc& card = *document;
    lastPoint = p;
    beganAction = false;
    // A press on a handle of the sole selected object begins a resize and leaves the selection
    // untouched.
    if (CDrawingObject* sole = card.SoleSelection()) {
        const HandleCode hit = sole->HandleAt(raw);
        if (hit != HandleCode::kNone) {
            handle = hit;
            dragging = true;
            return;
        }
    }
    CDrawingObject* picked = ObjectUnderPoint(card, raw);
    const bool toggles = Toggles(modifiers);
    // Without Ctrl or Shift, a press on empty space or on an unselected object first clears the
    // selection.
    if (!toggles && (picked == nullptr || !card.IsSelected(picked))) {
        Reset();
        picked = ObjectUnderPoint(card, raw);
    }
    if (picked == nullptr) {
        return;
    }
    if (!idle && card.HasSoleSelection()) {
        card.SoleSelection()->StopEditing();
        picked = ObjectUnderPoint(card, raw);
        idle = true;
        if (picked == nullptr) {
            return;
        }
    }
    // A plain click opens an undo level, selects the object and records it. A toggling click only
    // adds the object or removes it.
    if (!toggles) {
        card.StartUndoLevel();
        beganAction = true;
        card.Select(picked);
        card.RecordChange(picked);
    } else if (card.IsSelected(picked)) {
        card.Deselect(picked);
    } else {
        card.Select(picked);
    }
    picked->Invalidate(RepaintErase::kErase);
    picked->UpdateStatusBar();
    // A single selected object with a property panel is opened for editing in its own undo level.
    // Otherwise the tool ends idle.
    if (CDrawingObject* sole = card.SoleSelection()) {
        dragUtils.Start(p);
        if (sole->HasPropertyPanel()) {
            card.StartUndoLevel();
            beganAction = true;
            sole->StartEditing(EditStart::kExistingObject);
            idle = false;
            return;
        }
    }
    idle = true;
}

void CDrawEditItem::OnLeftDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) {
    if (document == nullptr) {
        return;
    }
    COrvikDoc& card = *document;
    handleDragRecorded = false;
    SelectAtPoint(p, raw, modifiers);
    if (card.SelectionCount() > 0) {
        // The handle is taken afresh, so a press away from the handles gives kNone and the drag
        // moves the selection instead of resizing it.
        if (CDrawingObject* sole = card.SoleSelection()) {
            handle = sole->HandleAt(raw);
            sole->UpdateStatusBar();
        }
        // A press on what was already selected begins no action of its own,
        // so a move or resize that follows would join the one before it.
        if (!beganAction) {
            card.StartUndoLevel();
        }
        dragUtils.Start(p);
        dragging = true;
        card.RefreshCursor();
        return;
    }
    // Both corners start at the press point, so the band has no size until the pointer moves.
    cornerA = p;
    cornerB = p;
    dragging = false;
    banding = true;
    Invalidate(RepaintErase::kErase);
    card.RefreshCursor();
}

void CDrawEditItem::DragSoleHandle(double dx, double dy, PointerModifiers modifiers) {
    COrvikDoc& card = *document;
    CDrawingObject* sole = card.SoleSelection();
    if (sole == nullptr) {
        return;
    }
    if (modifiers.control && sole->AllowsAspectLock()) {
        LockToDiagonal(*sole, handle, dx, dy);
    }
    if (!Moved(dx, dy)) {
        return;
    }
    if (!handleDragRecorded) {
        card.RecordChange(sole);
        handleDragRecorded = true;
    }
    sole->DragHandle(handle, dx, dy, modifiers);
}

void CDrawEditItem::OnPointerMove(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) {
    if (document == nullptr) {
        return;
    }
    COrvikDoc& card = *document;
    // lastPoint is stored at the end of every call, so each move applies only the step made since
    // the previous one.
    const double dx = p.x - lastPoint.x;
    const double dy = p.y - lastPoint.y;
    if (handle != HandleCode::kNone) {
        card.SetPointedObject(nullptr);
        DragSoleHandle(dx, dy, modifiers);
    } else if (banding) {
        card.SetPointedObject(nullptr);
        // The old box is erased before cornerB changes, and the new one is painted afterwards.
        if (Moved(p.x - cornerB.x, p.y - cornerB.y)) {
            Invalidate(RepaintErase::kErase);
            cornerB = p;
            Invalidate(RepaintErase::kKeep);
        }
    } else if (dragging) {
        card.SetPointedObject(nullptr);
        if (Moved(dx, dy)) {
            // Ctrl inverts the autoDrag option. Both branches move the selection the same way in
            // CDragUtils.
            if (modifiers.control != card.options.autoDrag) {
                dragUtils.Drag(dx, dy);
            } else {
                dragUtils.Move(dx, dy);
            }
        }
    } else {
        CDrawingObject* sole = card.SoleSelection();
        if (sole != nullptr && sole->HandleAt(p) != HandleCode::kNone) {
            card.SetPointedObject(nullptr);
        } else {
            card.SetPointedObject(ObjectUnderPoint(card, raw));
        }
    }
    lastPoint = p;
}

void CDrawEditItem::OnLeftUp(DesignPoint p, PointerModifiers modifiers) {
    if (document == nullptr) {
        return;
    }
    COrvikDoc& card = *document;
    lastPoint = p;
    handle = HandleCode::kNone;
    // A drag ends here without touching the band or the selection.
    if (dragging) {
        dragging = false;
        return;
    }
    if (banding) {
        Invalidate(RepaintErase::kErase);
        banding = false;
    } else {
        // Without a band the corners are zeroed, so the size check below returns at once.
        cornerA = DesignPoint{};
        cornerB = DesignPoint{};
    }
    if (!Moved(cornerB.x - cornerA.x, cornerB.y - cornerA.y)) {
        return;
    }
    // Without Ctrl or Shift the band replaces the selection; with either, what the band touches is
    // added.
    if (!Toggles(modifiers)) {
        Reset();
    }
    const DesignRect band = DesignRect(cornerA, cornerB).Normalised();
    card.SelectInArea(band);
    // StartBand clears the recorded mark, so the first move of the new selection is recorded for
    // undo.
    dragUtils.StartBand(band);
    cornerA = DesignPoint{};
    cornerB = DesignPoint{};
    CDrawingObject* sole = card.SoleSelection();
    if (sole != nullptr && sole->HasPropertyPanel()) {
        sole->StartEditing(EditStart::kExistingObject);
        idle = false;
        return;
    }
    idle = true;
}

bool CDrawEditItem::OnRightDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) {
    if (document == nullptr) {
        return true;
    }
    SelectAtPoint(p, raw, modifiers);
    handle = HandleCode::kNone;
    dragging = false;
    banding = false;
    CDrawingObject* sole = document->SoleSelection();
    // The general menu comes up when the tool is idle or no single object is selected; otherwise
    // the object picks its own menu.
    requestedMenu = idle || sole == nullptr ? kGeneralContextMenu : sole->ContextMenuId();
    return true;
}

MenuId CDrawEditItem::TakeRequestedMenu() {
    const MenuId menu = requestedMenu;
    // The request is cleared when taken, so one right press yields its menu only once.
    requestedMenu = MenuId{};
    return menu;
}

void CDrawEditItem::OnContextCommand(DesignPoint p, CommandId commandId) {
    if (document == nullptr) {
        return;
    }
    if (commandId == kCommandDelete) {
        DeleteSelection();
        return;
    }
    if (CDrawingObject* sole = document->SoleSelection(); sole != nullptr && !idle) {
        sole->OnContextCommand(p, commandId);
    }
}

void CDrawEditItem::DeleteSelection() {
    COrvikDoc& card = *document;
    if (card.SelectionCount() == 0) {
        return;
    }
    CloseObjectEdit();
    card.StartUndoLevel();
    card.DeleteSelection();
    card.RefreshAll();
}

HandleCode CDrawEditItem::ToolCursorAt(DesignPoint p) const {
    if (document == nullptr || document->SelectionCount() == 0) {
        return HandleCode::kNone;
    }
    // A single selected object decides its own cursor. With several selected, the move cursor
    // shows within kPickDistance of any of them.
    if (CDrawingObject* sole = document->SoleSelection()) {
        return sole->EditCursorAt(p);
    }
    for (CDrawingObject* object : document->Selection()) {
        if (object->DistanceTo(p) <= kPickDistance) {
            return kMoveCursor;
        }
    }
    return HandleCode::kNone;
}

void CDrawEditItem::TakeCurrentDefaults() {
    if (document == nullptr) {
        return;
    }
    for (CDrawingObject* object : document->Selection()) {
        object->TakeCurrentDefaults();
    }
}

void CDrawEditItem::CloseObjectEdit() {
    dragging = false;
    if (CDrawingObject* sole = document->SoleSelection(); sole != nullptr && !idle) {
        sole->StopEditing();
        sole->Invalidate(RepaintErase::kErase);
    }
    idle = true;
}

void CDrawEditItem::Reset() {
    // Finish marks the movement as recorded, so moves after a reset record nothing until the next
    // start.
    dragUtils.Finish();
    CDrawingObject* sole = document->SoleSelection();
    if (sole != nullptr && !idle) {
        sole->StopEditing();
    }
    // The sole object is repainted even when it was not open for editing, before the selection is
    // cleared.
    if (sole != nullptr) {
        sole->Invalidate(RepaintErase::kErase);
    }
    document->DeselectAll();
    idle = true;
}

void InstallEditTool(ProcessHooks& hooks) {
    hooks.editTool = [](COrvikDoc& card) { return std::make_unique<CDrawEditItem>(&card); };
}
