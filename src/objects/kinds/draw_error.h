#pragma once

#include "model/document/drawing_object.h"

// A marker that find puts over each object whose text matched, showing the
// hit's running number in the results list. Drawn, never saved, and removed
// with the card's error markers.
class CDrawError : public CDrawingObject {
public:
    CDrawError(COrvikDoc* owningCard, const DesignRect& box, int errorNumber);

    bool TouchesBox(const DesignRect& box) const override;
    bool HasPropertyPanel() const override;
    QString KindName() const override;
    ObjectKind KindCode() const override;
    // Markers have no styles to publish and nothing to close.
    void StartEditing(EditStart start) override;
    void StopEditing() override;
    void Invalidate(RepaintErase erase) override;
    void Draw(CContext& context, ObjectDrawMode mode) override;
    std::unique_ptr<CDrawingObject> Clone() const override;

    int number;
};
