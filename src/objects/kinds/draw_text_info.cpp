/*
 * Saves and loads a text's name, anchor and characters as a record beside its outline. The record
 * is never painted or picked.
 */
#include "objects/kinds/draw_text_info.h"

#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/document/kind_codes.h"
#include "model/document/object_kind_table.h"

CDrawTextInfo::CDrawTextInfo(COrvikDoc* owningCard) : CDrawingObject(owningCard) {}

CDrawTextInfo::~CDrawTextInfo() = default;

void CDrawTextInfo::WriteElement(CXMLWriter& writer, TextForm) const {
    // CDrawText writes this element right after the outline that replaces the text.
    writer.OpenElement(ObjectKindOf(kKindTextInfo).element);
    writer.WriteAttribute("name", name);
    writer.WriteAttribute("pos", cornerA);
    writer.WriteText(text);
    writer.CloseElement();
}

void CDrawTextInfo::ReadElement(CXMLReader& reader) {
    reader.ReadAttribute("name", name);
    reader.ReadAttribute("pos", cornerA);
    // Unlike a tag, cornerB is left as it was.
    reader.ReadText(text);
}

bool CDrawTextInfo::TouchesBox(const DesignRect&) const {
    return false;
}

QString CDrawTextInfo::KindName() const {
    return ObjectKindName(kKindTextInfo);
}

ObjectKind CDrawTextInfo::KindCode() const {
    return kKindTextInfo;
}

void CDrawTextInfo::Invalidate(RepaintErase) {}
