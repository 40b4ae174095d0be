#pragma once

#include "editing/tools/drag_utils.h"
#include "model/document/edit_item.h"

struct ProcessHooks;

// The select-and-edit tool: selects by click, Ctrl- or Shift-click and
// rubber band (the band selects what it touches), moves the selection by dragging,
// resizes the sole selected object by its handles (keeping its proportions
// with Ctrl), marks the object under the pointer, chooses the context menu
// of the selection and deletes it. A drag that follows a press on what was
// already selected, a resize by handle above all, is an undo step of its own.
class CDrawEditItem : public CDrawEditItemBase {
public:
    explicit CDrawEditItem(COrvikDoc* owningCard);

    void StopEditing() override;
    // The rubber band while one is drawn.
    void Draw(CContext& context, ObjectDrawMode mode) override;
    void OnPointerMove(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    void OnLeftDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    void OnLeftUp(DesignPoint p, PointerModifiers modifiers) override;
    // Selects at the point and asks for the selection's context menu.
    bool OnRightDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    // kCommandDelete deletes the selection; others go to the sole selected object
    // while it is open for editing.
    void OnContextCommand(DesignPoint p, CommandId commandId) override;
    HandleCode ToolCursorAt(DesignPoint p) const override;
    void TakeCurrentDefaults() override;

    // Ends any drag and closes the sole selected object's editing.
    virtual void CloseObjectEdit();
    // Ends any drag, closes the object's editing and clears the selection.
    virtual void Reset();

    // The context menu the last right press asked for, once; 0 for none.
    MenuId TakeRequestedMenu();
    bool IsDragging() const { return dragging; }
    bool IsBanding() const { return banding; }
    HandleCode DraggedHandle() const { return handle; }

private:
    void SelectAtPoint(DesignPoint p, DesignPoint raw, PointerModifiers modifiers);
    void DragSoleHandle(double dx, double dy, PointerModifiers modifiers);
    void DeleteSelection();

    bool dragging = false;
    bool banding = false;
    HandleCode handle = HandleCode::kNone;
    bool handleDragRecorded = false;
    bool beganAction = false; // the last selection at a point began an action
    DesignPoint lastPoint{-1.0, -1.0};
    CDragUtils dragUtils;
    MenuId requestedMenu{};
};

// Makes every card's edit tool a CDrawEditItem, once `hooks` are installed.
void InstallEditTool(ProcessHooks& hooks);
