#pragma once

#include "model/document/drawing_object.h"

// An invisible named text record at a point that a design may carry: never
// drawn, never taken by selection by area, without handles.
class CDrawTag : public CDrawingObject {
public:
    explicit CDrawTag(COrvikDoc* owningCard);
    CDrawTag(const CDrawTag& other) = default;

    void WriteElement(CXMLWriter& writer, TextForm texts) const override;
    // Both corners take the position.
    void ReadElement(CXMLReader& reader) override;
    bool TouchesBox(const DesignRect& box) const override;
    QString KindName() const override;
    ObjectKind KindCode() const override;
    std::unique_ptr<CDrawingObject> Clone() const override;

    QString tagText;
};
