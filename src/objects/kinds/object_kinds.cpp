/*
 * Wires the drawable kinds into the object factory. Each kind code gets a constructor that takes
 * the owning card, and elements of any unregistered kind become CDrawInert through the fallback.
 * Several codes share one class and tell their objects apart by the code passed to the
 * constructor. The process hooks also receive the QR code refresh, the conversion of texts to
 * outlines and the codec-backed picture maker.
 */
#include "objects/kinds/object_kinds.h"

#include "base/services/process_hooks.h"
#include "model/document/kind_codes.h"
#include "model/document/object_factory.h"
#include "model/pictures/create_image.h"
#include "objects/kinds/draw_group.h"
#include "objects/kinds/draw_line.h"
#include "objects/kinds/draw_meta_file.h"
#include "objects/kinds/draw_mtext.h"
#include "objects/kinds/draw_polygon.h"
#include "objects/kinds/draw_qr_code.h"
#include "objects/kinds/draw_ruler.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_tag.h"
#include "objects/kinds/draw_text.h"
#include "objects/kinds/draw_text_info.h"
#include "objects/kinds/inert_object.h"

#include <memory>

namespace {

// For classes whose constructor takes a kind code. The code is a template argument, so the lambda
// captures nothing and converts to an ObjectConstructor.
template <typename Kind, ObjectKind code> ObjectConstructor KindWithCode() {
    return [](COrvikDoc* card) { return std::make_unique<Kind>(card, code); };
}

} // namespace

void RegisterObjectKinds(ProcessHooks& hooks) {
    // Text and bus names share CDrawText, and rectangles and ellipses share CDrawSquare; only the
    // code differs.
    RegisterObjectKind(kKindText, KindWithCode<CDrawText, kKindText>());
    RegisterObjectKind(kKindBusName, KindWithCode<CDrawText, kKindBusName>());
    RegisterObjectKind(kKindTextInfo,
                       [](COrvikDoc* card) { return std::make_unique<CDrawTextInfo>(card); });
    RegisterObjectKind(kKindRectangle, KindWithCode<CDrawSquare, kKindRectangle>());
    RegisterObjectKind(kKindEllipse, KindWithCode<CDrawSquare, kKindEllipse>());
    RegisterObjectKind(kKindPicture,
                       [](COrvikDoc* card) { return std::make_unique<CDrawMetaFile>(card); });
    RegisterObjectKind(kKindLine, KindWithCode<CDrawLine, kKindLine>());
    // The factory builds polygons as tool paths. ReadElement resets pathType from the file, so
    // this type lasts only until a read.
    RegisterObjectKind(kKindPolygon, [](COrvikDoc* card) {
        return std::make_unique<CDrawPolygon>(card, kPathTypeTool);
    });
    RegisterObjectKind(kKindGroup,
                       [](COrvikDoc* card) { return std::make_unique<CDrawGroup>(card); });
    RegisterObjectKind(kKindMultiLineText,
                       [](COrvikDoc* card) { return std::make_unique<CDrawMText>(card); });
    RegisterObjectKind(kKindTag, [](COrvikDoc* card) { return std::make_unique<CDrawTag>(card); });
    RegisterObjectKind(kKindRuler,
                       [](COrvikDoc* card) { return std::make_unique<CDrawRuler>(card, 1); });
    RegisterObjectKind(kKindQrCode,
                       [](COrvikDoc* card) { return std::make_unique<CDrawQrCode>(card); });
    hooks.fieldRefresher = RefreshQrCodes;
    // Every other kind, the schematic heritage among them, is kept as read.
    hooks.outlineMaker = [](CDrawingObject& object) -> std::unique_ptr<CDrawingObject> {
        auto* text = dynamic_cast<CDrawText*>(&object);
        return text != nullptr ? text->MakeOutlinePolygon() : nullptr;
    };
    // Used for every element whose kind has no registered constructor.
    RegisterFallbackObjectKind([](COrvikDoc* card) { return std::make_unique<CDrawInert>(card); });

    // The image list makes its pictures through the codecs of this layer.
    hooks.imageMaker = MakePictureOfType;
}
