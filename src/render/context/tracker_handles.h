#pragma once

// The side of a resize frame's handles in device pixels: they reach this far
// outside the frame, whatever the zoom.
inline constexpr int kTrackerHandleSize = 7;
