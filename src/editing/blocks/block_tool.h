#pragma once

#include "document/drawing_object.h"

#include <functional>

// What the move, drag, duplicate and rotate tools share: choosing a block.
// The first click opens a box at its point, the pointer stretches it, and the
// second click selects every object the box touches (rulers excepted). Each
// tool draws its box as a dashed band.
class CDrawBlockTool : public CDrawingObject {
public:
    // Waits for a first corner, both corners at (0, 0).
    explicit CDrawBlockTool(COrvikDoc* owningCard);

    void Draw(CContext& context, ObjectDrawMode mode) override;
    void Invalidate(bool erase) override;

protected:
    // The first click: both corners at p.
    void OpenBox(DesignPoint p);
    // The pointer while the box is open.
    void StretchBox(DesignPoint p);
    // The second click: the far corner at p and the block selected.
    void SelectBlock(DesignPoint p);
    // Moves the selection and the box so that cornerB lands on p; nothing
    // when it is there already. `move` moves the selection by a delta.
    void CarryTo(DesignPoint p, const std::function<void(DesignPoint delta)>& move);
    // Clears the selection and waits for a first corner, the box closed onto
    // its far corner.
    void WaitForFirstCorner();
};

