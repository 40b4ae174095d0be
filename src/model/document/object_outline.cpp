/*
 * Hands the text to whatever maker the current process hooks hold; with none, the result is null.
 */
#include "model/document/object_outline.h"

#include "base/services/process_hooks.h"

std::unique_ptr<CDrawingObject> MakeOutline(CDrawingObject& text) {
    const std::shared_ptr<const ProcessHooks> hooks = CurrentHooks();
    return hooks->outlineMaker ? hooks->outlineMaker(text) : nullptr;
}
