// The card's undo history: whole copies of objects filed by list position,
// grouped into levels of one user action each. Level 0 is never undone.
#include "model/document/card_document.h"
#include "model/document/field_dependents.h"

#include <algorithm>

void COrvikDoc::StartUndoLevel() {
    beginNewUndoLevel = true;
}

void COrvikDoc::WithoutUndoRecords(const std::function<void()>& change) {
    // Restored also when change throws.
    struct Restore {
        // The flag is put back to its earlier value rather than to false, so a nested call leaves
        // the outer suppression in force.
        bool& flag;
        bool was;
        ~Restore() { flag = was; }
    } const restore{suppressUndo, suppressUndo};
    suppressUndo = true;
    change();
}

void COrvikDoc::RecordAddition(CDrawingObject* object) {
    FileUndoRecord(UndoKind::Addition, object);
}

void COrvikDoc::RecordDeletion(CDrawingObject* object) {
    FileUndoRecord(UndoKind::Deletion, object);
}

void COrvikDoc::RecordChange(CDrawingObject* object) {
    FileUndoRecord(UndoKind::Change, object);
}

void COrvikDoc::RecordSelectionChange() {
    const std::vector<CDrawingObject*> selected = selection;
    for (CDrawingObject* object : selected) {
        RecordChange(object);
    }
}

// The copy filed for each object is its state shifted by (dx, dy), while the object itself ends
// where it started.
void COrvikDoc::RecordSelectionMove(double dx, double dy) {
    const std::vector<CDrawingObject*> selected = selection;
    for (CDrawingObject* object : selected) {
        object->Shift(dx, dy);
        RecordChange(object);
        object->Shift(-dx, -dy);
    }
    SetModified(true);
}

// True when a level above the current one exists, that is, when something undone can be redone.
bool COrvikDoc::CanStepForward() const {
    return undoLevel + 1 < static_cast<int>(undoLevels.size());
}

void COrvikDoc::StepBack() {
    SetPointedObject(nullptr);
    bool applied = false;
    // Walks down level by level until a level with records has been undone or level 0 is reached,
    // so empty levels are passed over.
    while (undoLevel > 0 && !applied) {
        if (undoLevel < static_cast<int>(undoLevels.size())) {
            UndoLevel& level = undoLevels[undoLevel];
            // Reverse order, so each record meets the list as it stood right after that record was
            // made.
            for (auto record = level.rbegin(); record != level.rend(); ++record) {
                ApplyRecord(*record, true);
            }
            applied = !level.empty();
        }
        --undoLevel;
    }
    if (applied) {
        SetModified(true);
        RefreshFieldDependents(*this);
    }
}

// Walks up the levels until one with records has been reapplied. Returns whether still more can be
// redone.
bool COrvikDoc::StepForward() {
    SetPointedObject(nullptr);
    bool applied = false;
    bool canStep = CanStepForward();
    while (canStep && !applied) {
        ++undoLevel;
        for (UndoRecord& record : undoLevels[undoLevel]) {
            ApplyRecord(record, false);
            applied = true;
        }
        canStep = CanStepForward();
    }
    if (applied) {
        SetModified(true);
        RefreshFieldDependents(*this);
    }
    return canStep;
}

void COrvikDoc::FileUndoRecord(UndoKind kind, CDrawingObject* object) {
    if (object == nullptr || suppressUndo) {
        return;
    }
    // The first record after StartUndoLevel opens the next level and truncates the list to it.
    if (beginNewUndoLevel) {
        ++undoLevel;
        // A new action discards whatever could still be redone.
        if (static_cast<int>(undoLevels.size()) > undoLevel) {
            undoLevels.resize(undoLevel);
        }
        beginNewUndoLevel = false;
    }
    // This also creates the current level when no StartUndoLevel came first, e.g. level 0 on the
    // first record.
    if (static_cast<int>(undoLevels.size()) < undoLevel + 1) {
        undoLevels.resize(undoLevel + 1);
    }
    SetModified(true);
    const int position = PositionOf(object);
    undoLevels[undoLevel].push_back(UndoRecord{kind, position, object->Clone()});
}

void COrvikDoc::ApplyRecord(UndoRecord& record, bool backwards) {
    // The position is clamped to the list's end. With 3 objects, a record at position 5 gives
    // position 3 and atObject false, so a reinsertion appends and a destroy or swap is skipped.
    const int position = std::min(record.position, static_cast<int>(objects.size()));
    const bool atObject = position < static_cast<int>(objects.size());
    if (!backwards && atObject) {
        objects[position]->Invalidate(RepaintErase::kErase);
    }
    // The copy's area is always repainted, whichever way it enters or leaves the list.
    if (record.copy) {
        record.copy->Invalidate(RepaintErase::kErase);
    }
    switch (record.kind) {
    // Forward re-adds a copy of the added object and backward removes it. Deletion mirrors this.
    case UndoKind::Addition:
        if (!backwards) {
            InsertRestoredCopy(record, position);
        } else if (atObject) {
            DestroyAt(position);
        }
        break;
    case UndoKind::Deletion:
        if (backwards) {
            InsertRestoredCopy(record, position);
        } else if (atObject) {
            DestroyAt(position);
        }
        break;
    case UndoKind::Change:
        if (atObject) {
            SwapWithRecordCopy(record, position);
        }
        break;
    }
}

void COrvikDoc::InsertRestoredCopy(UndoRecord& record, int position) {
    if (!record.copy) {
        return;
    }
    // A clone is inserted, so the record keeps its copy for the step in the other direction.
    if (std::unique_ptr<CDrawingObject> fresh = record.copy->Clone()) {
        objects.insert(objects.begin() + position, std::move(fresh));
    }
}

void COrvikDoc::SwapWithRecordCopy(UndoRecord& record, int position) {
    if (!record.copy) {
        return;
    }
    // The current object is cloned first; if cloning fails nothing is swapped and the record stays
    // as it was.
    std::unique_ptr<CDrawingObject> fresh = objects[position]->Clone();
    if (!fresh) {
        return;
    }
    ForgetObject(objects[position].get());
    objects[position] = std::move(record.copy);
    fresh->Invalidate(RepaintErase::kErase);
    // The replaced state becomes the copy, so the other direction swaps back.
    record.copy = std::move(fresh);
}
