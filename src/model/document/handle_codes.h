#pragma once

#include "model/document/design_geometry.h"

// Handle codes shared by HandleAt, DragHandle, EditCursorAt and ToolCursorAt;
// the view turns them into cursors.
inline constexpr int kHandleNone = -1;
inline constexpr int kHandleTopLeft = 0;
inline constexpr int kHandleTopRight = 1;
inline constexpr int kHandleBottomRight = 2;
inline constexpr int kHandleBottomLeft = 3;
inline constexpr int kHandleTop = 4;
inline constexpr int kHandleRight = 5;
inline constexpr int kHandleBottom = 6;
inline constexpr int kHandleLeft = 7;
inline constexpr int kHandleInside = 8;
inline constexpr int kHandleZoom = 9;
inline constexpr int kHandleMove = 11;
inline constexpr int kHandleDragTool = 12;

// Moves one handle of a box-shaped object by (dx, dy). The handle works on the
// normalised box, and the result keeps the corner order of the given box; it
// is not normalised again, so a handle dragged across the opposite edge turns
// the object over. Codes 8 and 11 move the whole box; others change nothing.
DesignRect DragBoxHandle(const DesignRect& box, int handle, double dx, double dy);
