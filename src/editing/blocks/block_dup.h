#pragma once

#include "editing/blocks/block_tool.h"

// Duplicates a block: the second click lays copies exactly over the block
// and carries them; each further click leaves the carried copies where they
// are and carries new copies of them. A right click deletes only the copies
// being carried.
class CDrawBlockDup : public CDrawBlockTool {
public:
    explicit CDrawBlockDup(COrvikDoc* owningCard);

    void StopEditing() override;
    void OnLeftDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    bool OnRightDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    HandleCode ToolCursorAt(DesignPoint p) const override;
    CommandId ToolCommandId() const override;
};
