#pragma once

#include "model/document/design_geometry.h"

// Handle codes shared by HandleAt, DragHandle, EditCursorAt and ToolCursorAt;
// the view turns them into cursors. Kinds add codes of their own beyond
// these (a line's ends, a polygon's vertices), so values outside the list
// are valid handles too.
enum class HandleCode : int {
    kNone = -1,
    kTopLeft = 0,
    kTopRight = 1,
    kBottomRight = 2,
    kBottomLeft = 3,
    kTop = 4,
    kRight = 5,
    kBottom = 6,
    kLeft = 7,
    kInside = 8,
    kZoom = 9,
    kMove = 11,
    kDragTool = 12,
};

// Moves one handle of a box-shaped object by (dx, dy). The handle works on the
// normalised box, and the result keeps the corner order of the given box; it
// is not normalised again, so a handle dragged across the opposite edge turns
// the object over. Codes 8 and 11 move the whole box; others change nothing.
DesignRect DragBoxHandle(const DesignRect& box, HandleCode handle, double dx, double dy);
