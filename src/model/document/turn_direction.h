#pragma once

// How a turn moves each point (x, y) about the centre.
enum class TurnDirection {
    kRight = 2,  // (x, y) -> (y, -x)
    kLeft = 3,   // (x, y) -> (-y, x)
    kMirror = 4, // (x, y) -> (-x, y)
};
