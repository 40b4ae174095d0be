#include "model/document/edit_item.h"

#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/kind_codes.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kDegenerateBand = 0.001;
constexpr int kBandMargin = 2;

EditToolFactory& InstalledFactory() {
    static EditToolFactory factory;
    return factory;
}

} // namespace

CDrawEditItemBase::CDrawEditItemBase(COrvikDoc* owningCard) : CDrawingObject(owningCard) {}

int CDrawEditItemBase::KindCode() const {
    return kKindEditTool;
}

void CDrawEditItemBase::StartEditing(EditStart) {
    if (document == nullptr) {
        return;
    }
    if (CDrawingObject* sole = document->SoleSelection()) {
        sole->StartEditing(EditStart::kExistingObject);
        idle = false;
    }
}

void CDrawEditItemBase::StopEditing() {
    if (document == nullptr) {
        return;
    }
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

void RepaintBand(COrvikDoc& card, const DesignRect& band, RepaintErase erase) {
    if (std::abs(band.x2 - band.x1) >= kDegenerateBand ||
        std::abs(band.y2 - band.y1) >= kDegenerateBand) {
        card.RepaintArea(band, erase, kBandMargin, RepaintExtent::kEdgesOnly);
    }
}

int CDrawEditItemBase::ToolCommandId() const {
    return kCommandEditTool;
}

void SetEditToolFactory(EditToolFactory factory) {
    InstalledFactory() = std::move(factory);
}

std::unique_ptr<CDrawingObject> MakeEditTool(COrvikDoc& card) {
    if (const EditToolFactory& factory = InstalledFactory()) {
        return factory(card);
    }
    return std::make_unique<CDrawEditItemBase>(&card);
}

void SelectPlacedAndEdit(COrvikDoc& card) {
    card.DeselectAll();
    card.Select(card.TopObject());
    card.SetCurrentTool(MakeEditTool(card));
}
