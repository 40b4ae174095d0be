#include "objects/kinds/object_kinds.h"

#include "document/image_factory.h"
#include "document/kind_codes.h"
#include "document/object_factory.h"
#include "objects/pictures/create_image.h"
#include "objects/kinds/draw_line.h"
#include "objects/kinds/draw_meta_file.h"
#include "objects/kinds/draw_polygon.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"
#include "objects/kinds/draw_text_info.h"
#include "objects/kinds/inert_object.h"

#include <memory>

namespace {

template <typename Kind, int code> ObjectConstructor KindWithCode() {
    return [](COrvikDoc* card) { return std::make_unique<Kind>(card, code); };
}

ObjectConstructor Inert() {
    return [](COrvikDoc* card) { return std::make_unique<CDrawInert>(card); };
}

} // namespace

void RegisterObjectKinds() {
    RegisterObjectKind(QStringLiteral("TEXT"), KindWithCode<CDrawText, kKindText>());
    RegisterObjectKind(QStringLiteral("BUSNAME"), KindWithCode<CDrawText, kKindBusName>());
    RegisterObjectKind(QStringLiteral("TEXTINFO"),
                       [](COrvikDoc* card) { return std::make_unique<CDrawTextInfo>(card); });
    RegisterObjectKind(QStringLiteral("RECTANGLE"), KindWithCode<CDrawSquare, kKindRectangle>());
    RegisterObjectKind(QStringLiteral("ELLIPSE"), KindWithCode<CDrawSquare, kKindEllipse>());
    RegisterObjectKind(QStringLiteral("METAFILE"),
                       [](COrvikDoc* card) { return std::make_unique<CDrawMetaFile>(card); });
    RegisterObjectKind(QStringLiteral("LINE"), KindWithCode<CDrawLine, kKindLine>());
    RegisterObjectKind(QStringLiteral("POLYGON"), KindWithCode<CDrawPolygon, kPathTypeTool>());

    // The schematic heritage is kept as read, for good.
    for (const char* heritage :
         {"SYMBOL", "PIN", "TAG", "BUSSLASH", "WIRE", "BUS", "LABEL", "SYMBOLDEF"}) {
        RegisterObjectKind(QString::fromLatin1(heritage), Inert());
    }
    RegisterFallbackObjectKind(Inert());

    // The image list makes its pictures through the codecs of this layer.
    SetImageMaker(MakePictureOfType);
}
