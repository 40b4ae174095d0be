#pragma once

#include "editing/blocks/block_tool.h"

#include <functional>

class CDrawBlockRotate;

// Shows the rotate panel for a tool, or closes it when given null.
using RotatePanelHost = std::function<void(CDrawBlockRotate* tool)>;

// Turns or mirrors a block: the second click selects the block and opens the
// rotate panel, whose buttons turn it about the snapped centre of the box;
// the next click or a right click puts it down and closes the panel.
class CDrawBlockRotate : public CDrawBlockTool {
public:
    CDrawBlockRotate(COrvikDoc* owningCard, RotatePanelHost panelHost);
    ~CDrawBlockRotate() override;
    CDrawBlockRotate(const CDrawBlockRotate&) = delete;

    void StopEditing() override;
    void OnPointerMove(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    void OnLeftDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    bool OnRightDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    int ToolCursorAt(DesignPoint p) override;
    int ToolCommandId() override;

    // Turns every selected object and the box about the box's centre,
    // snapped to the grid: direction 2 or 3 a quarter turn, 4 the mirror.
    virtual void TurnBlock(int direction);

    bool IsRotating() const { return rotating; }

private:
    void ClosePanel();

    RotatePanelHost panelHost;
    bool rotating = false;
};
