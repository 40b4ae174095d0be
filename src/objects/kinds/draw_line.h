#pragma once

#include "model/document/drawing_object.h"

#include <cstdint>
#include <memory>

struct ObjectKindFacts;

// A straight segment from cornerA (start) to cornerB (end) in one of the
// card's line styles. Kind 43 is a plain line; 19 (wire) and 20 (bus) are
// kept so that their elements load and save unchanged, drawn with the card's
// drawing colours unless they carry a style. A line lying on the card keeps
// awaitingFirstPoint set; it is clear only while a line tool draws it.
class CDrawLine : public CDrawingObject {
public:
    CDrawLine(COrvikDoc* owningCard, int kindCode);
    // A copy for the same card; Duplicate is the way to place one.
    CDrawLine(const CDrawLine&) = default;

    void WriteElement(CXMLWriter& writer, TextForm texts) override;
    void ReadElement(CXMLReader& reader) override;
    double DistanceTo(DesignPoint p) override;
    bool TouchesBox(const DesignRect& box) override;
    bool HasPropertyPanel() override;
    QString KindName() override;
    int KindCode() override;
    void MarkUsedResources(TextForm texts) override;
    void StartEditing(bool editingExisting) override;
    void StopEditing() override;
    // Repaints the segment piece by piece, so that a long diagonal does not
    // repaint its whole bounding box.
    void Invalidate(bool erase) override;
    void Draw(CContext& context, ObjectDrawMode mode) override;
    void DrawSelectionFrame(CContext& context, bool flag) override;
    // A right click ends a chain of segments; true when it cancelled one.
    bool OnRightDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    bool AllowsAspectLock() override;
    // Make horizontal and make vertical: the end farther from p moves.
    void OnContextCommand(DesignPoint p, int commandId) override;
    int ContextMenuId() override;
    // 1 on the start, 2 on the end, -1 elsewhere.
    int HandleAt(DesignPoint p) override;
    void DragHandle(int handle, double dx, double dy, PointerModifiers modifiers) override;
    int EditCursorAt(DesignPoint p) override;
    void TakeCurrentDefaults() override;
    std::unique_ptr<CDrawingObject> Duplicate(bool add) override;
    int ToolCommandId() override;

    int kind;
    bool noStyle;
    std::uint16_t lineStyle = 0;
    bool editing = false;

private:
    // The row of the table of object kinds that this line writes and names.
    const ObjectKindFacts& Facts() const;
};
