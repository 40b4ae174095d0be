// The card that the repaint benchmarks draw: 500 objects of every drawn kind
// in several fonts, line styles and fills, placed at random with a fixed
// seed so that every run draws the same card.
#include "support/sample_card.h"

#include "base/colour/colour_service.h"
#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_line.h"
#include "objects/kinds/draw_polygon.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"
#include "objects/kinds/text_geometry.h"
#include "render/context/context.h"

#include <array>
#include <memory>
#include <random>
#include <vector>

namespace {

// The five counts add up to 500 objects (200 + 120 + 60 + 100 + 20), the total the header
// promises.
constexpr int kTextCount = 200;
constexpr int kBoxCount = 120;
constexpr int kLineCount = 60;
constexpr int kPolygonCount = 100;
constexpr int kPathCount = 20;

// The texts mix Chinese and Latin script, so both kinds of glyph are drawn.
const std::array<QString, 6> kTexts = {
    QStringLiteral("张伟 总经理"),
    QStringLiteral("电话: 010-8888 6666"),
    QStringLiteral("Corvessa Design"),
    QStringLiteral("北京市朝阳区建国路88号"),
    QStringLiteral("E-mail: info@example.com"),
    QStringLiteral("名片 `设计 studio"),
};
const std::array<QString, 4> kFaces = {QStringLiteral("黑体"), QStringLiteral("宋体"),
                                       QStringLiteral("楷体"), QStringLiteral("Arial")};
// Four CMYK inks are shared by line styles, fills, texts and paths. Every pick reduces its index
// modulo kInks.size(), so any integer selects one of them.
const std::array<CmykColour, 4> kInks = {MakeCmyk(0, 0, 0, 255), MakeCmyk(255, 128, 0, 40),
                                         MakeCmyk(0, 200, 200, 0), MakeCmyk(90, 0, 160, 60)};

// These hold the table indices returned when resources are added to the card, narrowed to 16 bits.
// The objects below pick from these lists, never from the raw tables.
struct CardResources {
    std::vector<std::uint16_t> lineStyles;
    std::vector<std::uint16_t> fills; // 0 is no fill
    std::vector<std::uint16_t> fonts;
};

// Line styles 0..4 (solid to dash-dot-dot) in thin and thick pens, solid and
// all six hatch fills, four faces at three sizes and two weights.
CardResources AddResources(COrvikDoc& card) {
    CardResources resources;
    // This makes 5 styles × 3 thicknesses = 15 line styles.
    for (int style = 0; style <= 4; ++style) {
        for (const int thickness : {762, 3000, 8000}) {
            // The ink is (style + thickness) % 4, so inks vary across the grid. For example, style
            // 1 at 762 gives 763 % 4 = 3, which is kInks[3], and style 0 at 3000 gives kInks[0].
            const CmykColour ink =
                kInks[static_cast<std::size_t>(style + thickness) % kInks.size()];
            resources.lineStyles.push_back(static_cast<std::uint16_t>(card.options.styles.Add(
                std::make_unique<ListOfStyles>(style, thickness, ink), -1)));
        }
    }
    // Index 0 goes in first so that a random pick from fills can land on an unfilled shape.
    resources.fills.push_back(0);
    for (int fill = kFillSolid; fill <= kLastHatchFill; ++fill) {
        const CmykColour ink = kInks[static_cast<std::size_t>(fill) % kInks.size()];
        resources.fills.push_back(static_cast<std::uint16_t>(
            card.options.fillStyles.Add(std::make_unique<ListOfFillStyles>(fill, ink), -1)));
    }
    // This makes 4 faces × 3 heights × 2 weights = 24 fonts. In LOGFONTW a negative lfHeight asks
    // for character height, and 400 and 700 are normal and bold weight.
    for (const QString& face : kFaces) {
        for (const int height : {-12, -18, -30}) {
            for (const int weight : {400, 700}) {
                LOGFONTW font;
                font.lfHeight = height;
                font.lfWeight = weight;
                SetFaceName(font, face);
                resources.fonts.push_back(
                    static_cast<std::uint16_t>(card.options.AddFont(font, -1)));
            }
        }
    }
    return resources;
}

void FillCard(COrvikDoc* card) {
    const CardResources resources = AddResources(*card);
    const double pageWidth = card->details.pageWidth;
    const double pageHeight = card->details.pageHeight;
    // The seed is fixed, and every draw below consumes the same generator in a fixed order.
    // Adding, removing or reordering a draw changes every object after it, and with it the
    // benchmark's card.
    std::mt19937 random(20240611);
    // Boxes start at most 200 units short of the right edge and 160 above the bottom, and are at
    // most 160 per side. They therefore stay on the page.
    std::uniform_real_distribution<double> x(0.0, pageWidth - 200.0);
    std::uniform_real_distribution<double> y(40.0, pageHeight - 160.0);
    std::uniform_real_distribution<double> size(20.0, 160.0);
    std::uniform_int_distribution<int> pick(0, 1 << 20);
    // This returns a random element of any indexable list: a number from 0 to 2^20, reduced modulo
    // the list's size.
    const auto any = [&](const auto& list) { return list[pick(random) % list.size()]; };

    for (int i = 0; i < kTextCount; ++i) {
        auto text = std::make_unique<CDrawText>(card);
        text->text = any(kTexts);
        text->fontIndex = any(resources.fonts);
        // Mostly normal text, some turned either way.
        const int turn = pick(random) % 10;
        text->direction = static_cast<std::uint8_t>(turn == 0   ? kTextUp
                                                    : turn == 1 ? kTextDown
                                                                : kTextRight);
        text->spacing = pick(random) % 3;
        text->colour = any(kInks);
        // The screen colour is derived from the CMYK ink, so the two always agree.
        text->displayColour = ScreenColourOf(text->colour);
        // The extra 40 puts text anchors between 80 and pageHeight − 120.
        text->SetCornerA(DesignPoint{x(random), y(random) + 40.0});
        text->SetAwaitingFirstPoint(false);
        card->Add(std::move(text));
    }
    for (int i = 0; i < kBoxCount; ++i) {
        // Even indices make rectangles and odd ones ellipses, 60 of each.
        auto box =
            std::make_unique<CDrawSquare>(card, i % 2 == 0 ? kKindRectangle : kKindEllipse);
        box->SetCornerA(DesignPoint{x(random), y(random)});
        // Corner B is offset from A by 20–160 units on each axis independently, so no box is
        // degenerate.
        box->SetCornerB(DesignPoint{box->CornerA().x + size(random), box->CornerA().y + size(random)});
        box->lineStyle = any(resources.lineStyles);
        box->fillStyle = any(resources.fills);
        card->Add(std::move(box));
    }
    for (int i = 0; i < kLineCount; ++i) {
        auto line = std::make_unique<CDrawLine>(card, kKindLine);
        line->SetCornerA(DesignPoint{x(random), y(random)});
        // Lines span 30–240 units across. Their end y is drawn independently of the start, so
        // slopes vary in both directions.
        line->SetCornerB(DesignPoint{line->CornerA().x + size(random) * 1.5, y(random)});
        line->lineStyle = any(resources.lineStyles);
        card->Add(std::move(line));
    }
    for (int i = 0; i < kPolygonCount; ++i) {
        auto polygon = std::make_unique<CDrawPolygon>(card);
        const double width = size(random);
        const double height = size(random);
        polygon->SetCornerA(DesignPoint{x(random), y(random)});
        // The four vertices form a quadrilateral in a width × height box whose origin is (0, 0).
        // NormaliseOrigin runs only after the corner is placed.
        polygon->vertices = {{0, 0, 0, 0},
                             {width, height / 3, 0, 1},
                             {width / 3, height, 0, 2},
                             {0, height / 2, 0, 0}};
        polygon->lineStyle = any(resources.lineStyles);
        polygon->fillStyle = any(resources.fills);
        polygon->NormaliseOrigin();
        card->Add(std::move(polygon));
    }
    for (int i = 0; i < kPathCount; ++i) {
        const double w = size(random);
        const double h = size(random);
        // The top edge's control points sit h/4 above it and the bottom edge's h/4 below its end
        // points, so both edges bow outward. The right edge is straight.
        std::vector<PolygonVertex> path = {{0, 0, 0, kSegmentMove},
                                           {w / 3, -h / 4, 0, kSegmentBezier},
                                           {2 * w / 3, -h / 4, 0, kSegmentBezier},
                                           {w, 0, 0, kSegmentBezier},
                                           {w, h, 0, kSegmentLine},
                                           {2 * w / 3, h * 1.25, 0, kSegmentBezier},
                                           {w / 3, h * 1.25, 0, kSegmentBezier},
                                           {0, h, 0, kSegmentCloseBezier}};
        // The offset 0–6 gives seven fill kinds counted up from kFillSolid.
        const int fill = kFillSolid + static_cast<int>(pick(random) % 7);
        // Each path gets its own line style, 1500 thick in one of styles 0–4, and its own fill
        // style, rather than indices from the shared lists.
        auto shape = std::make_unique<CDrawPolygon>(
            card, kPathTypeBezier, std::move(path),
            std::make_unique<ListOfStyles>(pick(random) % 5, 1500, any(kInks)),
            std::make_unique<ListOfFillStyles>(fill, any(kInks)));
        shape->SetCornerA(DesignPoint{x(random), y(random)});
        shape->NormaliseOrigin();
        card->Add(std::move(shape));
    }
}

} // namespace

void FillSampleCard(COrvikDoc& card) {
    FillCard(&card);
}
