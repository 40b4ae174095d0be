#pragma once

#include "model/document/drawing_object.h"

// Handle behaviour shared by the box-shaped kinds (texts, rectangles,
// ellipses, pictures): a resize frame around the normalised box, whose
// handles pick corners and edges and whose inside moves the object. There are
// no objects of this class itself.
class CDrawRectOutline : public CDrawingObject {
public:
    void DrawSelectionFrame(CContext& context, FrameLine line) override;
    // The frame's handle code at p; inside the frame counts as moving the
    // whole object (11).
    HandleCode HandleAt(DesignPoint p) const override;
    // Moves a corner or edge of the normalised box, keeping the corner order.
    void DragHandle(HandleCode handle, double dx, double dy, PointerModifiers modifiers) override;
    HandleCode EditCursorAt(DesignPoint p) const override;

protected:
    explicit CDrawRectOutline(COrvikDoc* owningCard) : CDrawingObject(owningCard) {}
    CDrawRectOutline(const CDrawRectOutline&) = default;

    // Shapes and pictures repaint their box with a margin of 10 units, even
    // when it has shrunk to a point.
    void InvalidateBox(RepaintErase erase);
    // A right click on a shape or picture tool: it waits for its first corner
    // again. True when a placement in progress was cancelled.
    bool CancelPlacement();
};
