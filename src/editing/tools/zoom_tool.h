#pragma once

#include "model/document/drawing_object.h"

#include <functional>

// The zoom tool: a left click zooms in, centred on the clicked point, and a
// right click zooms out; the tool stays current. It asks for the zoom
// commands through `post`, which carries them out after the click is
// handled, as a command chosen from the menu would be.
class CDrawCentre : public CDrawingObject {
public:
    using CommandPoster = std::function<void(CommandId commandId)>;

    CDrawCentre(COrvikDoc* owningCard, CommandPoster poster);

    void OnLeftDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    bool OnRightDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    HandleCode ToolCursorAt(DesignPoint p) const override;
    CommandId ToolCommandId() const override;

private:
    CommandPoster post;
};
