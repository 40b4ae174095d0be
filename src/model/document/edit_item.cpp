/*
 * Provides the base select-and-edit tool. When it becomes current, it opens the sole selected
 * object and clears idle. When it stops, it closes that object only if one was opened, then
 * empties the selection. Its repaint covers the band's edges only. MakeEditTool prefers the tool
 * installed in the process hooks.
 */
#include "model/document/edit_item.h"

#include "base/services/process_hooks.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/kind_codes.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kDegenerateBand = 0.001;
constexpr int kBandMargin = 2;

} // namespace

CDrawEditItemBase::CDrawEditItemBase(COrvikDoc* owningCard) : CDrawingObject(owningCard) {}

ObjectKind CDrawEditItemBase::KindCode() const {
    return kKindEditTool;
}

void CDrawEditItemBase::StartEditing(EditStart) {
    if (document == nullptr) {
        return;
    }
    // With no selected object, or with several, nothing opens and idle stays true.
    if (CDrawingObject* sole = document->SoleSelection()) {
        sole->StartEditing(EditStart::kExistingObject);
        idle = false;
    }
}

void CDrawEditItemBase::StopEditing() {
    if (document == nullptr) {
        return;
    }
    // The idle guard keeps an object that was never opened from being told to stop.
    if (!idle) {
        if (CDrawingObject* sole = document->SoleSelection()) {
            sole->StopEditing();
        }
    }
    document->DeselectAll();
    idle = true;
}

void CDrawEditItemBase::Invalidate(RepaintErase erase) {
    if (document != nullptr) {
        RepaintBand(*document, Box(), erase);
    }
}

// The band is skipped only when it is below kDegenerateBand in both directions, and it is
// repainted with a margin of 2.
void RepaintBand(COrvikDoc& card, const DesignRect& band, RepaintErase erase) {
    if (std::abs(band.x2 - band.x1) >= kDegenerateBand ||
        std::abs(band.y2 - band.y1) >= kDegenerateBand) {
        card.RepaintArea(band, erase, kBandMargin, RepaintExtent::kEdgesOnly);
    }
}

CommandId CDrawEditItemBase::ToolCommandId() const {
    return kCommandEditTool;
}

// The hooks are read on every call, so a tool installed later is used from then on.
std::unique_ptr<CDrawingObject> MakeEditTool(COrvikDoc& card) {
    const std::shared_ptr<const ProcessHooks> hooks = CurrentHooks();
    if (hooks->editTool) {
        return hooks->editTool(card);
    }
    return std::make_unique<CDrawEditItemBase>(&card);
}

void SelectPlacedAndEdit(COrvikDoc& card) {
    card.DeselectAll();
    card.Select(card.TopObject());
    // The tool is replaced last because the replacement can destroy the caller.
    card.SetCurrentTool(MakeEditTool(card));
}
