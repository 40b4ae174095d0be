#pragma once

#include "model/document/drawing_object.h"

// A guide line of a card: a horizontal line at cornerA.y or a vertical one
// at cornerA.x, drawn across the whole device from its edge to 150 units
// beyond the page and labelled with its position in the card's units. Only
// that one coordinate is the guide's; the rest of its box is recomputed by
// every Draw. As a tool it follows the pointer and places a guide per click.
// Guides are picked anywhere along their endless line, never taken by
// selection by area, and left out of printing.
class CDrawRuler : public CDrawingObject {
public:
    // horizontalGuide: 1 a horizontal line, 0 a vertical one.
    CDrawRuler(COrvikDoc* owningCard, int horizontalGuide);

    void WriteElement(CXMLWriter& writer, TextForm texts) const override;
    void ReadElement(CXMLReader& reader) override;
    double DistanceTo(DesignPoint p) const override;
    bool TouchesBox(const DesignRect& box) const override;
    QString KindName() const override;
    ObjectKind KindCode() const override;
    void Invalidate(RepaintErase erase) override;
    void Draw(CContext& context, ObjectDrawMode mode) override;
    void OnPointerMove(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    void OnLeftDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    HandleCode EditCursorAt(DesignPoint p) const override;
    std::unique_ptr<CDrawingObject> Clone() const override;
    bool IsGuideRuler() const override;
    CommandId ToolCommandId() const override;

    // The position written as a length in the card's units, "%.1lf".
    QString Label() const;

    int horizontal = 1;
    // Where the label stood at the latest Draw; only for repainting it.
    DesignRect labelBox;

    // Clone is the way to copy one.
    CDrawRuler(const CDrawRuler& other) = default;
};
