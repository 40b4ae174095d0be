#pragma once

#include "model/document/drawing_object.h"

#include <memory>
#include <vector>

enum class UndoKind : int { Addition = 0, Deletion = 1, Change = 2 };

// One step of an action: what happened to which list position, and a whole
// copy of the object (as added, as it was before deletion, or as it was
// before the change). Stepping swaps the copy with the object so that the
// other direction can swap back.
struct UndoRecord {
    UndoKind kind = UndoKind::Addition;
    int position = 0;
    std::unique_ptr<CDrawingObject> copy;
};

// The records of one user action, in the order they were made.
using UndoLevel = std::vector<UndoRecord>;
