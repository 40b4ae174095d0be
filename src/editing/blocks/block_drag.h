#pragma once

#include "editing/blocks/block_tool.h"
#include "editing/tools/drag_utils.h"

// Drags a block: as the move tool, but the block is carried by the drag
// utility, which records the block for undo as it starts to move, and a box
// that selects nothing resets the tool at once.
class CDrawBlockDrag : public CDrawBlockTool {
public:
    explicit CDrawBlockDrag(COrvikDoc* owningCard);

    void StopEditing() override;
    void OnLeftDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    bool OnRightDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    HandleCode ToolCursorAt(DesignPoint p) const override;
    CommandId ToolCommandId() const override;

private:
    void MoveCarried(DesignPoint delta) override;
    // Puts a carried block back and waits for a first corner.
    void Cancel();

    CDragUtils dragUtils;
};
