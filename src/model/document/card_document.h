#pragma once

#include "model/document/card_details.h"
#include "model/document/card_options.h"
#include "model/document/design_transform.h"
#include "model/document/drawing_object.h"
#include "model/document/undo_record.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CardOwner;

// The object name that marks a template's fixed artwork; never a field.
inline const QString kTemplateArtworkName = QStringLiteral("_tmpl");

// Grid spacing in tenths of a design unit (50.0 is 1 mm) and snapping.
struct CardGrid {
    double spacing = 50.0;
    bool snap = true;
};

// Whether the whole area is repainted or only its four edges, as for a
// rubber band whose inside has not changed.
enum class RepaintExtent { kWholeArea, kEdgesOnly };

// One card of a design: its objects in z-order (first painted first), the
// selection, the current tool, the pointed object, the undo history, the
// options and details, and the grid. Every change a user makes goes through
// these operations, which record undo steps and tell the owner.
class COrvikDoc {
public:
    using ObjectList = std::vector<std::unique_ptr<CDrawingObject>>;

    explicit COrvikDoc(CardOwner* cardOwner = nullptr);
    COrvikDoc(const COrvikDoc&) = delete;
    COrvikDoc& operator=(const COrvikDoc&) = delete;

    // Leaves the grid in the settings for the next new card, unless told
    // otherwise by GridLeftByDesign.
    virtual ~COrvikDoc();
    virtual QString GetCardName() const;
    virtual void SetCardName(const QString& text);
    // The element name of a card in the design file.
    virtual QString GetTag() const;

    // Tool and pointed object.
    void SetCurrentTool(std::unique_ptr<CDrawingObject> tool);
    CDrawingObject* CurrentTool() const { return currentTool.get(); }
    void SetPointedObject(CDrawingObject* object);
    CDrawingObject* PointedObject() const { return pointedObject; }
    CardOwner* Owner() const { return owner; }

    // Object list. Positions are 0-based indexes into the z-order.
    CDrawingObject* Insert(int position, std::unique_ptr<CDrawingObject> object);
    CDrawingObject* Add(std::unique_ptr<CDrawingObject> object);
    // Appends objects read from a file or fragment, without undo records.
    void AppendWithoutRecord(ObjectList loaded);
    // Takes every object out of the list, without undo records, for a merge
    // that puts them back with AppendWithoutRecord; nothing stays selected.
    ObjectList TakeAllWithoutRecord();
    void DeleteAt(int position);
    void Delete(CDrawingObject* object);
    bool Contains(const CDrawingObject* object) const;
    // The list position of object, or the list's length if it is not in it.
    int PositionOf(const CDrawingObject* object) const;
    const ObjectList& Objects() const { return objects; }
    CDrawingObject* TopObject() const;

    // Selection, kept in the order of selection.
    void Select(CDrawingObject* object);
    void Deselect(const CDrawingObject* object);
    void DeselectAll();
    bool IsSelected(const CDrawingObject* object) const;
    int SelectionCount() const;
    bool HasSoleSelection() const;
    CDrawingObject* SoleSelection() const;
    const std::vector<CDrawingObject*>& Selection() const { return selection; }
    void SelectInArea(const DesignRect& area);
    void MoveSelection(double dx, double dy);

    // Whole-list commands.
    void DeleteSelection();
    void DuplicateSelection();
    // Adds the outline of every selected text, in selection order, on top;
    // the texts and the selection stay as they are.
    void ConvertSelectionToCurves();
    void BringToFront();
    void SendToBack();
    void ForwardOne();
    void BackwardOne();
    void GroupSelection();
    void UngroupSelection();
    void RemoveErrorMarkers();
    void MarkTemplateNames(bool on);
    int CollectPrintWarnings(QString& warnings);

    // Views and owner.
    void RepaintArea(const DesignRect& area, RepaintErase erase, int margin,
                     RepaintExtent extent = RepaintExtent::kWholeArea);
    void RefreshAll();
    void RefreshCursor();
    void SetModified(bool modified);
    void SetStatusText(int pane, const QString& text);

    // Status-bar formatting in the card's units.
    QString FormatPoint(double x, double y) const;
    QString FormatLength(double length) const;

    // Undo history.
    void StartUndoLevel();
    // Runs change without undo records: for a card built whole, as a batch
    // builds each of its cards, whose steps nobody can undo one by one.
    void WithoutUndoRecords(const std::function<void()>& change);
    void RecordAddition(CDrawingObject* object);
    void RecordDeletion(CDrawingObject* object);
    void RecordChange(CDrawingObject* object);
    void RecordSelectionChange();
    void RecordSelectionMove(double dx, double dy);
    void StepBack();
    bool StepForward();
    bool CanStepForward() const;
    int UndoLevelIndex() const { return undoLevel; }
    int UndoLevelCount() const { return static_cast<int>(undoLevels.size()); }

    // The grid settings that new cards take: the last card closed sets them.
    void LeaveGridInSettings() const;
    // A design closing all its cards at once leaves the last one's grid
    // itself, once, instead of once per card.
    void GridLeftByDesign() { leavesGridWhenDestroyed = false; }

    CardOptions options;
    CardDetails details;
    DesignTransform transform;
    CardGrid grid;
    // Set and read by the batch list.
    QString CardTemplatePath;

private:
    void FileUndoRecord(UndoKind kind, CDrawingObject* object);
    void ApplyRecord(UndoRecord& record, bool backwards);
    void SwapWithRecordCopy(UndoRecord& record, int position);
    void InsertRestoredCopy(UndoRecord& record, int position);
    void DestroyAt(int position);
    std::unique_ptr<CDrawingObject> TakeAt(int position);
    // Removes the selected objects in list order, each recorded as deleted.
    ObjectList TakeSelectedRecorded();
    void ForgetObject(const CDrawingObject* object);

    std::unique_ptr<CDrawingObject> currentTool;
    CDrawingObject* pointedObject = nullptr;
    CardOwner* owner = nullptr;
    QString cardName;
    ObjectList objects;
    int undoLevel = 0;
    std::vector<UndoLevel> undoLevels;
    bool beginNewUndoLevel = false;
    bool suppressUndo = false;
    bool leavesGridWhenDestroyed = true;
    std::vector<CDrawingObject*> selection;
};
