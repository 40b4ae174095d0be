#pragma once

#include "model/document/drawing_object.h"

// What the move, drag, duplicate and rotate tools share: choosing a block.
// The first click opens a box at its point, the pointer stretches it, and the
// second click selects every object the box touches (rulers excepted). Each
// tool draws its box as a dashed band. The tools that carry the block let it
// follow the pointer while `carrying` is set.
class CDrawBlockTool : public CDrawingObject {
public:
    // Waits for a first corner, both corners at (0, 0).
    explicit CDrawBlockTool(COrvikDoc* owningCard);

    void Draw(CContext& context, ObjectDrawMode mode) override;
    void Invalidate(RepaintErase erase) override;
    // Carries the block to the pointer, or stretches an open box.
    void OnPointerMove(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;

    bool IsCarrying() const { return carrying; }

protected:
    // The first click: both corners at p.
    void OpenBox(DesignPoint p);
    // The pointer while the box is open.
    void StretchBox(DesignPoint p);
    // The second click: the far corner at p and the block selected.
    void SelectBlock(DesignPoint p);
    // Moves the selection and the box so that cornerB lands on p; nothing
    // when it is there already.
    void CarryTo(DesignPoint p);
    // Moves the carried selection by a delta; the drag tool lets its drag
    // utility do it.
    virtual void MoveCarried(DesignPoint delta);
    // Carries the block back to where carrying started and stops carrying.
    void PutBack();
    // Clears the selection and waits for a first corner, the box closed onto
    // its far corner.
    void WaitForFirstCorner();

    bool carrying = false;
    // Where cornerB was when carrying started.
    DesignPoint startPoint;
};
