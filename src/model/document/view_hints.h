#pragma once

#include "model/document/design_geometry.h"

// Hint codes through which a card asks the views of its design to update.
inline constexpr int kHintRepaintAll = 100;
inline constexpr int kHintRepaintAreaErase = 101;   // with a doc_invalidrect
inline constexpr int kHintRepaintAreaNoErase = 102; // with a doc_invalidrect
inline constexpr int kHintRefreshCursor = 103;
inline constexpr int kHintRefreshLayout = 104;

// The area that a view repaints for kHintRepaintAreaErase and
// kHintRepaintAreaNoErase: the rectangle grown by margin design units.
struct doc_invalidrect {
    DesignRect area;
    int margin = 0;
};
