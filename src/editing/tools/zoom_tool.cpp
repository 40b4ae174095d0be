/*
 * Implements the zoom tool as a drawing object whose clicks only post zoom commands through the
 * stored poster. It changes no state of its own and reports the zoom cursor and the zoom tool's
 * command id.
 */
#include "editing/tools/zoom_tool.h"

#include "model/document/command_ids.h"
#include "model/document/handle_codes.h"

#include <utility>

CDrawCentre::CDrawCentre(COrvikDoc* owningCard, CommandPoster poster)
    : CDrawingObject(owningCard), post(std::move(poster)) {}

void CDrawCentre::OnLeftDown(DesignPoint, DesignPoint, PointerModifiers) {
    post(kCommandZoomIn);
}

bool CDrawCentre::OnRightDown(DesignPoint, DesignPoint, PointerModifiers) {
    post(kCommandZoomOut);
    return true;
}

HandleCode CDrawCentre::ToolCursorAt(DesignPoint) const {
    return HandleCode::kZoom;
}

CommandId CDrawCentre::ToolCommandId() const {
    return kCommandZoomTool;
}
