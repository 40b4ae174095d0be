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
    CDrawLine(COrvikDoc* owningCard, ObjectKind kindCode);
    // A copy for the same card; Clone makes one.
    CDrawLine(const CDrawLine&) = default;

    void WriteElement(CXMLWriter& writer, TextForm texts) const override;
    void ReadElement(CXMLReader& reader) override;
    double DistanceTo(DesignPoint p) const override;
    bool TouchesBox(const DesignRect& box) const override;
    bool HasPropertyPanel() const override;
    QString KindName() const override;
    ObjectKind KindCode() const override;
    void MarkUsedResources(TextForm texts) const override;
    void StartEditing(EditStart start) override;
    void StopEditing() override;
    // Repaints the segment piece by piece, so that a long diagonal does not
    // repaint its whole bounding box.
    void Invalidate(RepaintErase erase) override;
    void Draw(CContext& context, ObjectDrawMode mode) override;
    void DrawSelectionFrame(CContext& context, FrameLine line) override;
    // A right click ends a chain of segments; true when it cancelled one.
    bool OnRightDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    bool AllowsAspectLock() const override;
    // Make horizontal and make vertical: the end farther from p moves.
    void OnContextCommand(DesignPoint p, CommandId commandId) override;
    MenuId ContextMenuId() const override;
    // 1 on the start, 2 on the end, -1 elsewhere.
    HandleCode HandleAt(DesignPoint p) const override;
    void DragHandle(HandleCode handle, double dx, double dy, PointerModifiers modifiers) override;
    HandleCode EditCursorAt(DesignPoint p) const override;
    void TakeCurrentDefaults() override;
    std::unique_ptr<CDrawingObject> Clone() const override;
    CommandId ToolCommandId() const override;

    ObjectKind kind;
    bool noStyle;
    std::uint16_t lineStyle = 0;
    bool editing = false;

private:
    // The row of the table of object kinds that this line writes and names.
    const ObjectKindFacts& Facts() const;
};
