#include "model/document/object_outline.h"

#include <utility>

namespace {

OutlineMaker& InstalledMaker() {
    static OutlineMaker maker;
    return maker;
}

} // namespace

void SetOutlineMaker(OutlineMaker maker) {
    InstalledMaker() = std::move(maker);
}

std::unique_ptr<CDrawingObject> MakeOutline(CDrawingObject& text) {
    const OutlineMaker& maker = InstalledMaker();
    return maker ? maker(text) : nullptr;
}
