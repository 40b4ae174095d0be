#include "model/document/handle_codes.h"

DesignRect DragBoxHandle(const DesignRect& box, int handle, double dx, double dy) {
    DesignRect n = box.Normalised();
    switch (handle) {
    case kHandleTopLeft:
        n.x1 += dx;
        n.y1 += dy;
        break;
    case kHandleTopRight:
        n.x2 += dx;
        n.y1 += dy;
        break;
    case kHandleBottomRight:
        n.x2 += dx;
        n.y2 += dy;
        break;
    case kHandleBottomLeft:
        n.x1 += dx;
        n.y2 += dy;
        break;
    case kHandleTop:
        n.y1 += dy;
        break;
    case kHandleRight:
        n.x2 += dx;
        break;
    case kHandleBottom:
        n.y2 += dy;
        break;
    case kHandleLeft:
        n.x1 += dx;
        break;
    case kHandleInside:
    case kHandleMove:
        n.Offset(dx, dy);
        break;
    default:
        break;
    }
    DesignRect result;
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
