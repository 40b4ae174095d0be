#pragma once

// The line of a selection frame: solid around the most recently selected
// object, dotted around the others and the object under the pointer.
enum class FrameLine { kDotted, kSolid };
