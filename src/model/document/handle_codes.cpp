/*
 * Moves one handle of a box while keeping its corner order. The edges are changed on the
 * normalised box and then written back in the box's original orientation.
 */
#include "model/document/handle_codes.h"

DesignRect DragBoxHandle(const DesignRect& box, HandleCode handle, double dx, double dy) {
    DesignRect n = box.Normalised();
    switch (handle) {
    case HandleCode::kTopLeft:
        n.x1 += dx;
        n.y1 += dy;
        break;
    case HandleCode::kTopRight:
        n.x2 += dx;
        n.y1 += dy;
        break;
    case HandleCode::kBottomRight:
        n.x2 += dx;
        n.y2 += dy;
        break;
    case HandleCode::kBottomLeft:
        n.x1 += dx;
        n.y2 += dy;
        break;
    case HandleCode::kTop:
        n.y1 += dy;
        break;
    case HandleCode::kRight:
        n.x2 += dx;
        break;
    case HandleCode::kBottom:
        n.y2 += dy;
        break;
    case HandleCode::kLeft:
        n.x1 += dx;
        break;
    case HandleCode::kInside:
    case HandleCode::kMove:
        n.Offset(dx, dy);
        break;
    default:
        break;
    }
    DesignRect result;
    // When x2 is not greater than x1, the edges go back swapped. For a box with x1 100 and x2 0,
    // dragging kRight by 10 turns the normalised span 0..100 into 0..110, and the result is x1 110
    // and x2 0.
    if (box.x2 > box.x1) {
        result.x1 = n.x1;
        result.x2 = n.x2;
    } else {
        result.x2 = n.x1;
        result.x1 = n.x2;
    }
    if (box.y2 > box.y1) {
        result.y1 = n.y1;
        result.y2 = n.y2;
    } else {
        result.y2 = n.y1;
        result.y1 = n.y2;
    }
    return result;
}
