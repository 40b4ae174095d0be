#pragma once

#include "model/document/drawing_object.h"

// An invisible named text record at a point that a design may carry: never
// drawn, never taken by selection by area, without handles.
class CDrawTag : public CDrawingObject {
public:
    explicit CDrawTag(COrvikDoc* owningCard);
    CDrawTag(const CDrawTag& other) = default;

    void WriteElement(CXMLWriter& writer, TextForm texts) override;
    // Both corners take the position.
    void ReadElement(CXMLReader& reader) override;
    bool TouchesBox(const DesignRect& box) override;
    QString KindName() override;
    int KindCode() override;
    std::unique_ptr<CDrawingObject> Duplicate(bool add) override;

    QString tagText;
};
