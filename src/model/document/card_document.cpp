/*
 * A card owns its objects as unique_ptrs in z-order, while the selection, the pointed object and
 * the tools hold raw pointers into that list. User-level edits pair with undo records
 * (RecordAddition, RecordDeletion, RecordChange) unless suppressUndo is set, mark the owner
 * modified and refresh field dependents. DeleteAt, DestroyAt and DeleteSelection drop the object
 * from the selection and the pointed object before its owner is destroyed. Repaints, the modified
 * state and status text all go through the CardOwner, and each such call does nothing when the
 * card has none.
 */
#include "model/document/card_document.h"

#include "base/services/registry.h"
#include "model/document/card_owner.h"
#include "model/document/draw_group.h"
#include "model/document/edit_item.h"
#include "model/document/field_dependents.h"
#include "model/document/kind_codes.h"
#include "model/document/object_outline.h"

#include <algorithm>
#include <iterator>

COrvikDoc::COrvikDoc(CardOwner* cardOwner) : owner(cardOwner) {
    // Each new card reads its options, details and grid from the current settings, which are the
    // values the last closed card left.
    const COrvikRegistry settings;
    options.ApplySettings(settings);
    details = CardDetails::FromSettings(settings);
    grid.spacing = settings.GetGridSpacingF();
    grid.snap = settings.GetGridSnap();
    transform.scale = 1.0;
    transform.origin = DesignPoint{0.0, 0.0};
    // A card starts with the edit tool, which, unlike other tools, does not open an undo level.
    SetCurrentTool(MakeEditTool(*this));
}

COrvikDoc::~COrvikDoc() {
    if (leavesGridWhenDestroyed) {
        LeaveGridInSettings();
    }
    // The tool is stopped first. DeselectAll still invalidates the selected objects, so it has to
    // run before objects.clear() destroys them.
    if (currentTool) {
        currentTool->StopEditing();
        currentTool.reset();
    }
    DeselectAll();
    pointedObject = nullptr;
    objects.clear();
    undoLevels.clear();
}

void COrvikDoc::LeaveGridInSettings() const {
    COrvikRegistry settings;
    settings.SetGridSpacingF(grid.spacing);
    settings.SetGridSnap(grid.snap);
}

QString COrvikDoc::GetCardName() const {
    return cardName;
}

void COrvikDoc::SetCardName(const QString& text) {
    cardName = text;
}

QString COrvikDoc::GetTag() const {
    return QStringLiteral("Corvessa");
}

void COrvikDoc::SetCurrentTool(std::unique_ptr<CDrawingObject> tool) {
    // The object under the pointer is marked for the edit tool that leaves.
    SetPointedObject(nullptr);
    if (currentTool) {
        // The tool is moved out before StopEditing, so currentTool is empty while the old tool
        // stops. The old tool is destroyed at the end of this block.
        const std::unique_ptr<CDrawingObject> old = std::move(currentTool);
        old->StopEditing();
    }
    if (tool) {
        // Any tool other than the edit tool starts a new undo level before it begins editing.
        if (tool->KindCode() != kKindEditTool) {
            StartUndoLevel();
        }
        tool->StartEditing(EditStart::kNewTool);
    }
    currentTool = std::move(tool);
}

void COrvikDoc::SetPointedObject(CDrawingObject* object) {
    // Pointing at the same object again repaints nothing. Otherwise both the old and the new
    // object are repainted without erasing.
    if (object == pointedObject) {
        return;
    }
    if (pointedObject != nullptr) {
        pointedObject->Invalidate(RepaintErase::kKeep);
    }
    pointedObject = object;
    if (pointedObject != nullptr) {
        pointedObject->Invalidate(RepaintErase::kKeep);
    }
}

CDrawingObject* COrvikDoc::Insert(int position, std::unique_ptr<CDrawingObject> object) {
    if (!object) {
        return nullptr;
    }
    // Out-of-range positions are clamped. Position -3 inserts at 0, and position 10 in a list of 4
    // appends at 4.
    const int at = std::clamp(position, 0, static_cast<int>(objects.size()));
    CDrawingObject* inserted = object.get();
    objects.insert(objects.begin() + at, std::move(object));
    if (!suppressUndo) {
        RecordAddition(inserted);
    }
    // Error markers are added without marking the design modified.
    if (inserted->KindCode() != kKindErrorMarker) {
        SetModified(true);
    }
    // Copies for the undo history and the clipboard come and go unseen.
    if (!suppressUndo) {
        RefreshFieldDependents(*this);
    }
    return inserted;
}

CDrawingObject* COrvikDoc::Add(std::unique_ptr<CDrawingObject> object) {
    return Insert(static_cast<int>(objects.size()), std::move(object));
}

void COrvikDoc::AppendWithoutRecord(ObjectList loaded) {
    // The previous flag is restored afterwards rather than cleared, so an outer suppression
    // survives. Field dependents are refreshed once at the end instead of once per object.
    const bool wasSuppressed = suppressUndo;
    suppressUndo = true;
    for (std::unique_ptr<CDrawingObject>& object : loaded) {
        Add(std::move(object));
    }
    suppressUndo = wasSuppressed;
    RefreshFieldDependents(*this);
}

COrvikDoc::ObjectList COrvikDoc::TakeAllWithoutRecord() {
    DeselectAll();
    pointedObject = nullptr;
    ObjectList taken = std::move(objects);
    // A moved-from vector is valid but its contents are unspecified, so it is cleared to leave the
    // card empty.
    objects.clear();
    return taken;
}

void COrvikDoc::DeleteAt(int position) {
    // Out-of-range positions are ignored.
    if (position < 0 || position >= static_cast<int>(objects.size())) {
        return;
    }
    CDrawingObject* object = objects[position].get();
    // Invalidating, forgetting and recording all run while the object still exists, because erase
    // destroys it.
    object->Invalidate(RepaintErase::kErase);
    ForgetObject(object);
    RecordDeletion(object);
    objects.erase(objects.begin() + position);
    SetModified(true);
    RefreshFieldDependents(*this);
}

void COrvikDoc::Delete(CDrawingObject* object) {
    if (Contains(object)) {
        DeleteAt(PositionOf(object));
    }
}

bool COrvikDoc::Contains(const CDrawingObject* object) const {
    // This relies on PositionOf returning the length when the object is missing. A null pointer is
    // never found and gives false.
    return PositionOf(object) < static_cast<int>(objects.size());
}

int COrvikDoc::PositionOf(const CDrawingObject* object) const {
    const auto found = std::find_if(
        objects.begin(), objects.end(),
        [object](const std::unique_ptr<CDrawingObject>& o) { return o.get() == object; });
    // When no object matches, find_if returns end, and the distance equals the size.
    return static_cast<int>(std::distance(objects.begin(), found));
}

CDrawingObject* COrvikDoc::TopObject() const {
    return objects.empty() ? nullptr : objects.back().get();
}

void COrvikDoc::Select(CDrawingObject* object) {
    if (object == nullptr) {
        return;
    }
    // Deselecting first moves a reselected object to the end without duplicating it: with [A, B]
    // selected, Select(A) gives [B, A].
    Deselect(object);
    selection.push_back(object);
}

void COrvikDoc::Deselect(const CDrawingObject* object) {
    std::erase(selection, object);
}

void COrvikDoc::DeselectAll() {
    for (CDrawingObject* object : selection) {
        object->Invalidate(RepaintErase::kErase);
    }
    selection.clear();
}

bool COrvikDoc::IsSelected(const CDrawingObject* object) const {
    return std::find(selection.begin(), selection.end(), object) != selection.end();
}

int COrvikDoc::SelectionCount() const {
    return static_cast<int>(selection.size());
}

bool COrvikDoc::HasSoleSelection() const {
    return selection.size() == 1;
}

CDrawingObject* COrvikDoc::SoleSelection() const {
    return HasSoleSelection() ? selection.front() : nullptr;
}

void COrvikDoc::SelectInArea(const DesignRect& given) {
    const DesignRect area = given.Normalised();
    DeselectAll();
    for (const std::unique_ptr<CDrawingObject>& object : objects) {
        // Junctions are skipped while auto-junction is on, and guide rulers are never selected by
        // area.
        if (object->KindCode() == kKindJunction && options.autoJunc) {
            continue;
        }
        if (object->TouchesBox(area) && !object->IsGuideRuler()) {
            object->Invalidate(RepaintErase::kErase);
            Select(object.get());
        }
    }
}

void COrvikDoc::MoveSelection(double dx, double dy) {
    for (CDrawingObject* object : selection) {
        // Each object is invalidated at its old place and again at its new one.
        object->Invalidate(RepaintErase::kErase);
        object->Shift(dx, dy);
        object->Invalidate(RepaintErase::kErase);
    }
}

void COrvikDoc::DeleteSelection() {
    if (selection.empty()) {
        return;
    }
    // The index advances only past kept objects, because TakeAt shifts the rest down. With [A, B,
    // C] and A and B selected, it takes A, then B, each at index 0, then steps past C.
    for (int i = 0; i < static_cast<int>(objects.size());) {
        CDrawingObject* object = objects[i].get();
        if (!IsSelected(object)) {
            ++i;
            continue;
        }
        if (pointedObject == object) {
            pointedObject = nullptr;
        }
        RecordDeletion(object);
        const std::unique_ptr<CDrawingObject> removed = TakeAt(i);
        removed->Invalidate(RepaintErase::kErase);
    }
    selection.clear();
    SetModified(true);
}

void COrvikDoc::DuplicateSelection() {
    std::vector<CDrawingObject*> copies;
    const std::vector<CDrawingObject*> originals = selection;
    for (CDrawingObject* object : originals) {
        // A null copy is skipped. The copies then become the whole selection, each recorded as a
        // change.
        if (CDrawingObject* copy = object->PlaceCopy()) {
            copies.push_back(copy);
        }
        object->Invalidate(RepaintErase::kErase);
    }
    DeselectAll();
    for (CDrawingObject* copy : copies) {
        Select(copy);
        RecordChange(copy);
    }
}

void COrvikDoc::ConvertSelectionToCurves() {
    const std::vector<CDrawingObject*> texts = selection;
    for (CDrawingObject* object : texts) {
        const ObjectKind kind = object->KindCode();
        // Three kinds count as text. All other selected objects are passed over.
        if (kind != kKindText && kind != kKindTextAlternate1 && kind != kKindTextAlternate2) {
            continue;
        }
        if (std::unique_ptr<CDrawingObject> outline = MakeOutline(*object)) {
            Add(std::move(outline));
        }
    }
}

COrvikDoc::ObjectList COrvikDoc::TakeSelectedRecorded() {
    ObjectList kept;
    for (int i = 0; i < static_cast<int>(objects.size());) {
        if (!IsSelected(objects[i].get())) {
            ++i;
            continue;
        }
        RecordDeletion(objects[i].get());
        kept.push_back(TakeAt(i));
    }
    return kept;
}

void COrvikDoc::BringToFront() {
    // The selected objects are re-appended in list order, which keeps their relative order: [A, B,
    // C, D] with B and D selected becomes [A, C, B, D].
    ObjectList kept = TakeSelectedRecorded();
    for (std::unique_ptr<CDrawingObject>& object : kept) {
        CDrawingObject* moved = object.get();
        objects.push_back(std::move(object));
        RecordAddition(moved);
        moved->Invalidate(RepaintErase::kErase);
    }
}

void COrvikDoc::SendToBack() {
    ObjectList kept = TakeSelectedRecorded();
    // Inserting at index i keeps the order: [A, B, C, D] with B and D selected becomes [B, D, A,
    // C].
    for (std::size_t i = 0; i < kept.size(); ++i) {
        CDrawingObject* moved = kept[i].get();
        objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(i), std::move(kept[i]));
        RecordAddition(moved);
        moved->Invalidate(RepaintErase::kErase);
    }
}

void COrvikDoc::ForwardOne() {
    for (std::size_t i = 0; i + 1 < objects.size(); ++i) {
        if (IsSelected(objects[i].get()) && !IsSelected(objects[i + 1].get())) {
            std::swap(objects[i], objects[i + 1]);
        }
    }
}

void COrvikDoc::BackwardOne() {
    for (std::size_t i = 0; i + 1 < objects.size(); ++i) {
        // One upward pass moves each selected object one step down unless the object below it is
        // also selected: [A, B, C, D] with C selected becomes [A, C, B, D].
        if (IsSelected(objects[i + 1].get()) && !IsSelected(objects[i].get())) {
            std::swap(objects[i], objects[i + 1]);
        }
    }
}

void COrvikDoc::GroupSelection() {
    // With fewer than two objects selected, nothing is grouped.
    if (SelectionCount() < 2) {
        return;
    }
    std::unique_ptr<CDrawGroupBase> group = MakeGroup(this);
    for (const std::unique_ptr<CDrawingObject>& object : objects) {
        if (IsSelected(object.get())) {
            // Clones of the selected objects go into the group in list order. The originals are
            // then removed with undo records, and the group is added and selected.
            group->AddMember(object->Clone());
        }
    }
    group->RecomputeBox();
    DeleteSelection();
    CDrawingObject* added = Add(std::move(group));
    Select(added);
    added->Invalidate(RepaintErase::kErase);
}

void COrvikDoc::UngroupSelection() {
    CDrawingObject* sole = SoleSelection();
    if (sole == nullptr || sole->KindCode() != kKindGroup) {
        return;
    }
    // The kind code is confirmed by a cast. A group of another type is left as it is.
    const auto* group = dynamic_cast<const CDrawGroupBase*>(sole);
    if (group == nullptr) {
        return;
    }
    for (const std::unique_ptr<CDrawingObject>& member : group->Members()) {
        // Each clone is inserted at the group's current position, pushing the group up. A group at
        // 2 with members X and Y becomes X, Y, group, and then the group itself is deleted.
        Insert(PositionOf(sole), member->Clone());
    }
    Delete(sole);
}

void COrvikDoc::RemoveErrorMarkers() {
    SetCurrentTool(MakeEditTool(*this));
    for (int i = 0; i < static_cast<int>(objects.size());) {
        if (objects[i]->KindCode() == kKindErrorMarker) {
            // Markers are destroyed without undo records and without marking the design modified.
            // One full repaint follows.
            DestroyAt(i);
        } else {
            ++i;
        }
    }
    RefreshAll();
}

void COrvikDoc::MarkTemplateNames(bool on) {
    for (const std::unique_ptr<CDrawingObject>& object : objects) {
        // Turning on names only unnamed objects. Turning off clears only "_tmpl", so other names
        // survive, while an object that was already named "_tmpl" loses its name.
        if (on && object->Name().isEmpty()) {
            object->SetName(kTemplateArtworkName);
        } else if (!on && object->Name() == kTemplateArtworkName) {
            object->SetName(QString());
        }
    }
}

int COrvikDoc::CollectPrintWarnings(QString& warnings) {
    QString collected;
    int count = 0;
    for (const std::unique_ptr<CDrawingObject>& object : objects) {
        count += object->CheckPrintQuality(collected);
    }
    // A card adds its name and warnings only when it has any. The count is returned so that
    // callers can total it.
    if (count != 0) {
        warnings += cardName + QStringLiteral("\n") + collected;
    }
    return count;
}

void COrvikDoc::RepaintArea(const DesignRect& area, RepaintErase erase, int margin,
                            RepaintExtent extent) {
    if (extent == RepaintExtent::kEdgesOnly) {
        // The four edges are repainted as degenerate rectangles through the whole-area path. The
        // area (0,0,10,5) gives (0,0,10,0), (10,0,10,5), (10,5,0,5) and (0,5,0,0).
        const auto [x1, y1, x2, y2] = area;
        RepaintArea(DesignRect(x1, y1, x2, y1), erase, margin);
        RepaintArea(DesignRect(x2, y1, x2, y2), erase, margin);
        RepaintArea(DesignRect(x2, y2, x1, y2), erase, margin);
        RepaintArea(DesignRect(x1, y2, x1, y1), erase, margin);
        return;
    }
    if (owner == nullptr) {
        return;
    }
    const doc_invalidrect invalid{area, margin};
    owner->UpdateAllViews(
        erase == RepaintErase::kErase ? kHintRepaintAreaErase : kHintRepaintAreaNoErase, &invalid);
}

void COrvikDoc::RefreshAll() {
    if (owner != nullptr) {
        owner->UpdateAllViews(kHintRepaintAll, nullptr);
    }
}

void COrvikDoc::RefreshCursor() {
    if (owner != nullptr) {
        owner->UpdateAllViews(kHintRefreshCursor, nullptr);
    }
}

void COrvikDoc::SetModified(bool modified) {
    if (owner != nullptr) {
        owner->SetModified(modified);
    }
}

void COrvikDoc::SetStatusText(int pane, const QString& text) {
    if (owner != nullptr) {
        owner->SetStatusText(pane, text);
    }
}

namespace {

struct UnitFormat {
    double divisor;
    const char* suffix;
};

UnitFormat FormatForUnits(int units) {
    // Millimetres get "mm", inches get a double quote, and any other units get no suffix.
    const char* suffix = units == kUnitsMillimetres ? "mm" : units == kUnitsInches ? "\"" : "";
    return {DesignUnitsPerUnit(units), suffix};
}

} // namespace

QString COrvikDoc::FormatPoint(double x, double y) const {
    const UnitFormat format = FormatForUnits(options.units);
    // For example, x 125, y 50 and a divisor of 10 give "12.5,5.0mm" in millimetres.
    return QString::asprintf("%.1lf,%.1lf%s", x / format.divisor, y / format.divisor,
                             format.suffix);
}

QString COrvikDoc::FormatLength(double length) const {
    return QString::asprintf("%.1lf", length / FormatForUnits(options.units).divisor);
}

std::unique_ptr<CDrawingObject> COrvikDoc::TakeAt(int position) {
    // TakeAt neither records nor forgets the object. Callers that need that do it themselves.
    std::unique_ptr<CDrawingObject> taken = std::move(objects[position]);
    objects.erase(objects.begin() + position);
    return taken;
}

void COrvikDoc::DestroyAt(int position) {
    // The object is forgotten before it is destroyed, and no undo record or modified flag follows.
    ForgetObject(objects[position].get());
    objects.erase(objects.begin() + position);
}

void COrvikDoc::ForgetObject(const CDrawingObject* object) {
    Deselect(object);
    if (pointedObject == object) {
        pointedObject = nullptr;
    }
}
