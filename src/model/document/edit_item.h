#pragma once

#include "model/document/drawing_object.h"

#include <memory>

// The part of the select-and-edit tool that the card itself relies on: its
// kind code, its command, opening the sole selected object when it becomes
// current, and emptying the selection when it is replaced. The editing layer
// builds the complete tool on it.
class CDrawEditItemBase : public CDrawingObject {
public:
    explicit CDrawEditItemBase(COrvikDoc* owningCard);

    ObjectKind KindCode() const override;
    void StartEditing(EditStart start) override;
    void StopEditing() override;
    // Repaints the outline of the rubber band only.
    void Invalidate(RepaintErase erase) override;
    CommandId ToolCommandId() const override;

    // True when no sole selected object is open for editing.
    bool IsIdle() const { return idle; }

protected:
    bool idle = true;
};

// Repaints the four edges of a rubber band or a block tool's box; a box
// without extent is not repainted.
void RepaintBand(COrvikDoc& card, const DesignRect& band, RepaintErase erase);

// Cards make their edit tool here. It is a CDrawEditItemBase until the
// editing layer installs the full tool at start-up
// (ProcessHooks::editTool), so the card never depends on the layers above it.
std::unique_ptr<CDrawingObject> MakeEditTool(COrvikDoc& card);
// After a drawing tool placed its copy: selects the card's top object alone
// and makes a new edit tool current, which destroys a tool that is the
// card's current tool; its caller must touch nothing of itself afterwards.
void SelectPlacedAndEdit(COrvikDoc& card);
