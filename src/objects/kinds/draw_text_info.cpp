#include "objects/kinds/draw_text_info.h"

#include "document/kind_codes.h"
#include "document/object_kind_table.h"
#include "storage/streams/xml_reader.h"
#include "storage/streams/xml_writer.h"

CDrawTextInfo::CDrawTextInfo(COrvikDoc* owningCard) : CDrawingObject(owningCard) {}

CDrawTextInfo::~CDrawTextInfo() = default;

void CDrawTextInfo::WriteElement(CXMLWriter& writer, TextForm) {
    writer.OpenElement(ObjectKindOf(kKindTextInfo).element);
    writer.WriteAttribute("name", name);
    writer.WriteAttribute("pos", cornerA);
    writer.WriteText(text);
    writer.CloseElement();
}

void CDrawTextInfo::ReadElement(CXMLReader& reader) {
    reader.ReadAttribute("name", name);
    reader.ReadAttribute("pos", cornerA);
    reader.ReadText(text);
}

bool CDrawTextInfo::TouchesBox(const DesignRect&) {
    return false;
}

QString CDrawTextInfo::KindName() {
    return ObjectKindName(kKindTextInfo);
}

int CDrawTextInfo::KindCode() {
    return kKindTextInfo;
}

void CDrawTextInfo::Invalidate(bool) {}
