/*
 * Saves and loads a tag as an element with name and pos attributes and its text as content. It
 * keeps the tag out of selection by area, and a clone copies every field.
 */
#include "objects/kinds/draw_tag.h"

#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/document/kind_codes.h"
#include "model/document/object_kind_table.h"

CDrawTag::CDrawTag(COrvikDoc* owningCard) : CDrawingObject(owningCard) {}

void CDrawTag::WriteElement(CXMLWriter& writer, TextForm) const {
    writer.OpenElement(ObjectKindOf(kKindTag).element);
    writer.WriteAttribute("name", name);
    writer.WriteAttribute("pos", cornerA);
    writer.WriteText(tagText);
    writer.CloseElement();
}

void CDrawTag::ReadElement(CXMLReader& reader) {
    reader.ReadAttribute("name", name);
    reader.ReadAttribute("pos", cornerA);
    reader.ReadText(tagText);
    // The tag has no extent, so cornerB is collapsed onto the loaded position rather than keeping
    // its earlier value.
    cornerB = cornerA;
}

bool CDrawTag::TouchesBox(const DesignRect&) const {
    return false;
}

QString CDrawTag::KindName() const {
    return ObjectKindName(kKindTag);
}

ObjectKind CDrawTag::KindCode() const {
    return kKindTag;
}

std::unique_ptr<CDrawingObject> CDrawTag::Clone() const {
    return std::make_unique<CDrawTag>(*this);
}
