#pragma once

#include "objects/kinds/draw_rect_outline.h"

#include <cstdint>
#include <memory>

struct ObjectKindFacts;

// A rectangle (kKindRectangle) or ellipse (kKindEllipse) filling the box
// cornerA to cornerB, outlined in one of the card's line styles and optionally
// filled with one of its fill styles. As a tool it places one shape per
// activation.
class CDrawSquare : public CDrawRectOutline {
public:
    // Takes the card's current line and fill style for the kind and waits
    // for its first corner.
    CDrawSquare(COrvikDoc* owningCard, ObjectKind kindCode);
    // A copy for the same card; Clone makes one.
    CDrawSquare(const CDrawSquare&) = default;

    void WriteElement(CXMLWriter& writer, TextForm texts) const override;
    void ReadElement(CXMLReader& reader) override;
    // An empty rectangle is near only along its edges, an empty ellipse along
    // its outline; filled shapes are near anywhere inside.
    double DistanceTo(DesignPoint p) const override;
    bool TouchesBox(const DesignRect& box) const override;
    bool HasPropertyPanel() const override;
    QString KindName() const override;
    ObjectKind KindCode() const override;
    void MarkUsedResources(TextForm texts) const override;
    void StartEditing(EditStart start) override;
    void StopEditing() override;
    void Invalidate(RepaintErase erase) override;
    void Draw(CContext& context, ObjectDrawMode mode) override;
    // The second click stores the shape and hands the card to the edit tool.
    void OnLeftDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    bool OnRightDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    // Releasing a drag of more than 10 units completes the shape.
    void OnLeftUp(DesignPoint p, PointerModifiers modifiers) override;
    void TakeCurrentDefaults() override;
    std::unique_ptr<CDrawingObject> Clone() const override;
    CommandId ToolCommandId() const override;

    std::uint16_t lineStyle = 0;
    std::uint16_t fillStyle = 0; // 0 no fill, whatever entry 0 holds
    bool editing = false;
    ObjectKind kind;

private:
    bool IsRectangle() const;
    // The row of the table of object kinds that this shape writes and names.
    const ObjectKindFacts& Facts() const;
    DesignPoint Centre() const;
    // The point of the ellipse inscribed in the box in the direction of p as
    // seen from the centre.
    DesignPoint EllipsePointToward(DesignPoint p) const;
    bool InsideEllipse(DesignPoint p) const;
};
