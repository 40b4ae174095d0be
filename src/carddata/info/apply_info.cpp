#include "carddata/info/apply_info.h"

#include "carddata/info/info_map.h"
#include "model/document/field_dependents.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_text.h"

#include <algorithm>
#include <vector>

namespace {

// The text object that object is, when it is one; labels and bus names are
// texts of another element and bind nothing.
CDrawText* AsText(CDrawingObject& object) {
    auto* text = dynamic_cast<CDrawText*>(&object);
    return text != nullptr && text->KindCode() == kKindText ? text : nullptr;
}

// The text object when object is a field: a text whose name is neither
// empty nor the artwork marker.
CDrawText* AsField(CDrawingObject& object) {
    CDrawText* text = AsText(object);
    return text != nullptr && !text->Name().isEmpty() && text->Name() != kTemplateArtworkName
               ? text
               : nullptr;
}

void DeleteArtwork(COrvikDoc& card) {
    std::vector<CDrawingObject*> artwork;
    for (const std::unique_ptr<CDrawingObject>& object : card.Objects()) {
        if (object->Name() == kTemplateArtworkName) {
            artwork.push_back(object.get());
        }
    }
    for (CDrawingObject* object : artwork) {
        card.Delete(object);
    }
}

// The first text object of old named name; end when there is none.
COrvikDoc::ObjectList::iterator FindField(COrvikDoc::ObjectList& old, const QString& name) {
    return std::find_if(old.begin(), old.end(), [&name](const auto& object) {
        const CDrawText* text = AsText(*object);
        return text != nullptr && text->Name() == name;
    });
}

} // namespace

void ApplyCurrentInfo(COrvikDoc& card, const InfoMap& map) {
    for (const std::unique_ptr<CDrawingObject>& object : card.Objects()) {
        CDrawText* field = AsField(*object);
        const QString* value = field != nullptr ? map.Find(field->Name()) : nullptr;
        if (value == nullptr) {
            continue;
        }
        field->Invalidate(RepaintErase::kErase);
        field->SetText(*value);
        field->Invalidate(RepaintErase::kErase);
    }
    RefreshFieldDependents(card);
}

void ApplyTemplate(COrvikDoc& card, const COrvikDoc::ObjectList& templateObjects,
                   const InfoMap& map, bool keepTemplateText) {
    card.StartUndoLevel();
    DeleteArtwork(card);
    COrvikDoc::ObjectList old = card.TakeAllWithoutRecord();
    for (const std::unique_ptr<CDrawingObject>& object : templateObjects) {
        object->SetDocument(&card);
        CDrawText* field = AsField(*object);
        if (field == nullptr) {
            object->PlaceCopy();
            continue;
        }
        if (!keepTemplateText) {
            field->SetText(QString());
        }
        if (const QString* value = map.Find(field->Name())) {
            field->SetText(*value);
        }
        const auto same = FindField(old, field->Name());
        if (same == old.end()) {
            field->PlaceCopy();
            continue;
        }
        field->SetText(AsText(**same)->text);
        *same = field->Clone();
    }
    card.AppendWithoutRecord(std::move(old));
    card.RefreshAll();
}
