/*
 * Asks the process hooks' installed image maker for an empty picture of the type; null without
 * one.
 */
#include "model/document/image_factory.h"

#include "base/services/process_hooks.h"

std::unique_ptr<CImage> MakeImage(const QString& typeName) {
    const std::shared_ptr<const ProcessHooks> hooks = CurrentHooks();
    return hooks->imageMaker ? hooks->imageMaker(typeName) : nullptr;
}
