#pragma once

#include "editing/blocks/block_tool.h"

// Turns or mirrors a block: the second click selects the block and opens the
// rotate panel, whose buttons turn it about the snapped centre of the box;
// the next click or a right click puts it down and closes the panel. The
// panel's buttons reach the tool as context commands.
class CDrawBlockRotate : public CDrawBlockTool {
public:
    explicit CDrawBlockRotate(COrvikDoc* owningCard);
    ~CDrawBlockRotate() override;
    CDrawBlockRotate(const CDrawBlockRotate&) = delete;

    void StopEditing() override;
    void OnPointerMove(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    void OnLeftDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    bool OnRightDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    HandleCode ToolCursorAt(DesignPoint p) const override;
    CommandId ToolCommandId() const override;
    void OnContextCommand(DesignPoint p, CommandId commandId) override;

    // Turns every selected object and the box about the box's centre,
    // snapped to the grid: direction 2 or 3 a quarter turn, 4 the mirror.
    virtual void TurnBlock(TurnDirection direction);

    bool IsRotating() const { return rotating; }

private:
    void ClosePanel();

    bool rotating = false;
};
