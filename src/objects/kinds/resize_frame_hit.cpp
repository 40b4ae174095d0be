/*
 * Hit-tests a resize frame in whole design units. The box is truncated to integers, grown by one
 * unit for the frame line and by kResizeHandleSize − 1 more for the handle band. The point is then
 * tested against the handle square of each code from kTopLeft through kLeft. Edge handles are
 * skipped when the side of the box is too short to hold them between the corner handles. A point
 * in the band that hits no handle counts as kInside only when it lies within the frame line's
 * rectangle.
 */
#include "objects/kinds/resize_frame_hit.h"

#include "model/document/handle_codes.h"

namespace {

// A rectangle in whole units, right and bottom edges excluded.
struct WholeRect {
    // The left and top edges are included; the right and bottom edges are one past the last unit.
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Moves every side out by `by`, so the width and the height each grow by 2 × by.
    WholeRect Grown(int by) const {
        return WholeRect{left - by, top - by, right + by, bottom + by};
    }
    // Rectangles that share an edge never both contain the same point.
    bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};

// Corner squares sit flush in the corners of outer, and edge squares are centred on a side.
// Example: with outer from 0 to 20, middleX = (20 − 0 − 4) / 2 = 8, so the top handle covers units
// 8 to 11.
WholeRect HandleSquare(const WholeRect& outer, HandleCode handle) {
    constexpr int size = kResizeHandleSize;
    const int middleX = outer.left + (outer.right - outer.left - size) / 2;
    const int middleY = outer.top + (outer.bottom - outer.top - size) / 2;
    const int farX = outer.right - size;
    const int farY = outer.bottom - size;
    int x = outer.left;
    int y = outer.top;
    switch (handle) {
    case HandleCode::kTopRight:
        x = farX;
        break;
    case HandleCode::kBottomRight:
        x = farX;
        y = farY;
        break;
    case HandleCode::kBottomLeft:
        y = farY;
        break;
    case HandleCode::kTop:
        x = middleX;
        break;
    case HandleCode::kRight:
        x = farX;
        y = middleY;
        break;
    case HandleCode::kBottom:
        x = middleX;
        y = farY;
        break;
    case HandleCode::kLeft:
        y = middleY;
        break;
    // kTopLeft and any other code keep the top-left position.
    default:
        break;
    }
    return WholeRect{x, y, x + size, y + size};
}

} // namespace

HandleCode ResizeFrameHitTest(const DesignRect& box, DesignPoint p) {
    const DesignRect n = box.Normalised();
    const WholeRect inner{static_cast<int>(n.x1), static_cast<int>(n.y1), static_cast<int>(n.x2),
                          static_cast<int>(n.y2)};
    // The cast truncates toward zero, so a point at −0.5 and one at 0.5 both land on unit 0.
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    // The frame line lies one unit outside the box, the handles beyond it.
    const WholeRect frame = inner.Grown(1);
    // outer reaches kResizeHandleSize units past the box on each side; a point outside it cannot
    // hit any handle.
    const WholeRect outer = frame.Grown(kResizeHandleSize - 1);
    if (!outer.Contains(x, y)) {
        return HandleCode::kNone;
    }
    // Edge handles appear only when the box is long enough to hold them
    // between the corner handles.
    const bool wideEnough = inner.right - inner.left - 3 * kResizeHandleSize > 4;
    // Example: a box 17 units wide gives 17 − 12 = 5, which is more than 4, so the top and bottom
    // handles are tested; a box 16 wide gives 4, and they are not.
    const bool tallEnough = inner.bottom - inner.top - 3 * kResizeHandleSize > 4;
    for (int code = static_cast<int>(HandleCode::kTopLeft);
         code <= static_cast<int>(HandleCode::kLeft); ++code) {
        // Building the code from an int relies on the codes from kTopLeft to kLeft being
        // consecutive.
        const HandleCode handle{code};
        const bool horizontalEdge = handle == HandleCode::kTop || handle == HandleCode::kBottom;
        const bool verticalEdge = handle == HandleCode::kRight || handle == HandleCode::kLeft;
        if ((horizontalEdge && !wideEnough) || (verticalEdge && !tallEnough)) {
            continue;
        }
        if (HandleSquare(outer, handle).Contains(x, y)) {
            return handle;
        }
    }
    // A point in the handle band that hits no handle gives kNone unless it also lies inside the
    // frame rectangle.
    return frame.Contains(x, y) ? HandleCode::kInside : HandleCode::kNone;
}
