#pragma once

#include "editing/blocks/block_tool.h"

// Moves a block: after the box is chosen the block follows the pointer, and
// a third click drops it where it is, one undo step. A right click or a
// change of tool while carrying puts the block back where it started.
class CDrawBlockMove : public CDrawBlockTool {
public:
    explicit CDrawBlockMove(COrvikDoc* owningCard);

    void StopEditing() override;
    void OnLeftDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    // True while objects were selected, so that the tool stays current.
    bool OnRightDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    HandleCode ToolCursorAt(DesignPoint p) const override;
    CommandId ToolCommandId() const override;
};
