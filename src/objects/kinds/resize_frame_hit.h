#pragma once

#include "model/document/design_geometry.h"
#include "model/document/handle_codes.h"

// Width of the square handles of a resize frame, in the units of the box.
inline constexpr int kResizeHandleSize = 4;

// Hit test of a resize frame drawn one unit outside a box, with its handles
// outside the frame. The box is normalised and truncated to whole units, as
// is the point. Returns a corner or edge handle, kInside inside the frame, or
// kNone when the point misses the frame or falls between two handles.
HandleCode ResizeFrameHitTest(const DesignRect& box, DesignPoint p);
