// Text to curves: the glyph outlines of a text, recorded at twenty times the
// font's size, as a filled bezier polygon of the text's card.
#include "objects/kinds/draw_polygon.h"
#include "objects/kinds/draw_text.h"

#include "model/document/card_document.h"
#include "model/document/design_transform.h"
#include "model/document/list_of_fill_styles.h"
#include "model/document/list_of_styles.h"
#include "render/context/context.h"

#include <cmath>
#include <vector>

namespace {

// The glyphs are recorded at this multiple of the stored font size; the
// recorded whole pixels then give outlines in steps of 0.05 design units.
constexpr double kOutlineFactor = 20.0;
// The outline's line style draws no line; its thickness takes no part.
constexpr int kOutlineThickness = 1;

int SegmentOf(std::uint8_t code) {
    switch (code) {
    case kPathLineTo:
        return kSegmentLine;
    case kPathLineTo | kPathCloseFigure:
        return kSegmentCloseLine;
    case kPathBezierTo:
        return kSegmentBezier;
    case kPathBezierTo | kPathCloseFigure:
        return kSegmentCloseBezier;
    default:
        return kSegmentMove;
    }
}

// The glyph path in measuring-font pixels, anchored at pixel (0, 0).
TypedPath RecordGlyphs(CContext& context, const CDrawText& text, const LOGFONTW& font) {
    const bool stacked = text.direction == kTextStacked;
    context.SelectFont(font, stacked ? kTextRight : text.direction);
    context.UseMeasuringFont(true);
    DeviceContext& device = context.GetDC();
    const auto step = static_cast<int>(std::trunc(text.spacing * kOutlineFactor));
    std::vector<int> advances;
    advances.reserve(static_cast<std::size_t>(text.text.size()));
    for (const QChar character : text.text) {
        advances.push_back(device.GetCharAbcWidths(character.unicode()).Advance() + step);
    }
    const QSize extent = context.GetPixelExtent(text.text);

    device.SetTextAnchor(TextAnchor::Bottom);
    device.SetBackgroundMode(BackgroundMode::Transparent);
    device.BeginPath();
    if (stacked) {
        const qsizetype count = text.text.size();
        for (qsizetype i = 0; i < count; ++i) {
            const auto y = static_cast<int>(-i * (extent.height() + step));
            device.TextOut(0, y, QString(text.text[count - 1 - i]));
        }
    } else {
        device.ExtTextOut(0, 0, text.text, advances);
    }
    device.EndPath();
    // A character without a glyph (a space) leaves a figure of a lone move.
    TypedPath figures;
    const TypedPath& recorded = device.GetPath();
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        const bool loneMove = recorded[i].code == kPathMoveTo &&
                              (i + 1 == recorded.size() || recorded[i + 1].code == kPathMoveTo);
        if (!loneMove) {
            figures.push_back(recorded[i]);
        }
    }
    return figures;
}

} // namespace

std::unique_ptr<CDrawPolygon> CDrawText::MakeOutlinePolygon() const {
    if (text.isEmpty()) {
        return nullptr;
    }
    DesignTransform scaleOne;
    scaleOne.SetZoom(1.0);
    scaleOne.SetOrigin(-1.0, -1.0);
    CContext context(scaleOne);
    context.SetMeasuringFactor(kOutlineFactor);
    const TypedPath glyphs = RecordGlyphs(context, *this, FontRecord());
    if (glyphs.empty()) {
        return nullptr;
    }
    std::vector<PolygonVertex> vertices;
    vertices.reserve(glyphs.size());
    for (const TypedPoint& point : glyphs) {
        vertices.push_back(PolygonVertex{context.ToDesignLength(point.point.x()) / kOutlineFactor,
                                         context.ToDesignLength(point.point.y()) / kOutlineFactor,
                                         0, SegmentOf(point.code)});
    }
    auto outline = std::make_unique<CDrawPolygon>(
        document, kPathTypeBezier, std::move(vertices),
        std::make_unique<ListOfStyles>(kLineStyleNone, kOutlineThickness, colour),
        std::make_unique<ListOfFillStyles>(kFillSolid, colour));
    outline->fromText = true;
    outline->SetAwaitingFirstPoint(false);
    outline->SetCornerA(cornerA);
    outline->NormaliseOrigin();
    return outline;
}

const CDrawPolygon* CDrawText::RefreshCurves() const {
    curves = MakeOutlinePolygon();
    return curves.get();
}
