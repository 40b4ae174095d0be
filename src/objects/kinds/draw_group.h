#pragma once

#include "model/document/draw_group.h"

// A group on a card: the card's part of it with the selection frame around
// the members and the resize frame whose handles scale them all.
class CDrawGroup : public CDrawGroupBase {
public:
    explicit CDrawGroup(COrvikDoc* owningCard);
    CDrawGroup(const CDrawGroup& other) = default;

    // Recomputes the box, then frames it grown by 2 units on every side.
    void DrawSelectionFrame(CContext& context, FrameLine line) override;
    // The resize frame's handle at p on the box truncated to whole units;
    // inside counts as moving the group (11).
    HandleCode HandleAt(DesignPoint p) const override;
    HandleCode EditCursorAt(DesignPoint p) const override;
    std::unique_ptr<CDrawingObject> Clone() const override;
};
