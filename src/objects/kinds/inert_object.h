#pragma once

#include "base/streams/xml_element_tree.h"
#include "model/document/drawing_object.h"

// An object element that this program keeps but does not draw: the
// schematic elements and kinds without a class of their own. It
// writes back the element it read, with its name and its resource references
// brought up to date, so that a design loses nothing through a load and a save.
class CDrawInert : public CDrawingObject {
public:
    explicit CDrawInert(COrvikDoc* owningCard);
    CDrawInert(const CDrawInert& other) = default;

    void WriteElement(CXMLWriter& writer, TextForm texts) const override;
    void ReadElement(CXMLReader& reader) override;
    QString KindName() const override;
    void MarkUsedResources(TextForm texts) const override;
    std::unique_ptr<CDrawingObject> Clone() const override;

    const XmlElementTree& Element() const { return element; }

private:
    XmlElementTree element;
};
