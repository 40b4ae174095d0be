// The page frames and text measuring of a card, drawn through the context.
#include "render/context/design_frame.h"
#include "render/context/text_measure.h"

#include "base/graphics/device_context.h"
#include "model/document/card_document.h"
#include "render/context/context.h"

#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The lines the frame draws, recorded as a path at one pixel per unit.
TypedPath RecordFrame(const COrvikDoc& card) {
    // The picture size does not matter, because between BeginPath and EndPath the frame's lines
    // are recorded into the path, not kept as pixels.
    QImage image(8, 8, QImage::Format_RGB32);
    DeviceContext device(image);
    DesignTransform transform;
    transform.SetOrigin(0.0, 0.0);
    CContext context(device, transform);
    device.BeginPath();
    DrawDesignFrame(card, context);
    device.EndPath();
    return device.GetPath();
}

// The expected lines of one face: its outline, the inner rectangle 5 units in from each side, and
// four diagonals joining their corners, each begun with a move.
std::vector<TypedPoint> FacePoints(int left, int right, int height) {
    const auto move = [](int x, int y) { return TypedPoint{{x, y}, kPathMoveTo}; };
    const auto line = [](int x, int y) { return TypedPoint{{x, y}, kPathLineTo}; };
    return {
        move(left, 0),
        line(right, 0),
        line(right, height),
        line(left, height),
        line(left, 0),
        move(left + 5, 5),
        line(right - 5, 5),
        line(right - 5, height - 5),
        line(left + 5, height - 5),
        line(left + 5, 5),
        move(left, 0),
        line(left + 5, 5),
        move(right, height),
        line(right - 5, height - 5),
        move(right, 0),
        line(right - 5, 5),
        move(left, height),
        line(left + 5, height - 5),
    };
}

// A 1485 by 1050 page gives two faces 985 units wide: the left one at 0..985 and the right one at
// 500..1485, overlapping in 500..985. The left face's points come first.
TEST(DesignFrameTest, DrawsBothFacesOfTheSheet) {
    COrvikDoc card;
    card.details.pageWidth = 1485;
    card.details.pageHeight = 1050;
    std::vector<TypedPoint> expected = FacePoints(0, 985, 1050);
    const std::vector<TypedPoint> right = FacePoints(500, 1485, 1050);
    expected.insert(expected.end(), right.begin(), right.end());
    EXPECT_EQ(RecordFrame(card), expected);
}

TEST(DesignFrameTest, NothingWhenRulersAreHidden) {
    COrvikDoc card;
    // With the rulers hidden, the frame records no point at all.
    card.details.showDesignRulers = false;
    EXPECT_TRUE(RecordFrame(card).empty());
}

// At zoom 0.4 the 5-unit inset is 2 pixels, so the outline and the inner line sit on rows 0 and 2.
// Also 460 × 0.4 = 184 and 500 × 0.4 = 200, with column 192 between them left white.
TEST(DesignFrameTest, FrameIsOnePixelBlackAtAnyZoom) {
    COrvikDoc card;
    card.details.pageWidth = 960;
    card.details.pageHeight = 280;
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        DeviceContext device(image);
        DesignTransform transform;
        transform.SetZoom(0.4);
        transform.SetOrigin(0.0, 0.0);
        CContext context(device, transform);
        DrawDesignFrame(card, context);
    }
    // Outline at y 0, inner line at y 2, nothing between.
    EXPECT_EQ(image.pixel(100, 0), 0xFF000000);
    EXPECT_EQ(image.pixel(100, 1), 0xFFFFFFFF);
    EXPECT_EQ(image.pixel(100, 2), 0xFF000000);
    // Left face's right edge at 460 units, the right face's left edge at 500.
    EXPECT_EQ(image.pixel(184, 50), 0xFF000000);
    EXPECT_EQ(image.pixel(200, 50), 0xFF000000);
    EXPECT_EQ(image.pixel(192, 50), 0xFFFFFFFF);
}

TEST(TextMeasureTest, MeasuresInTheCardsFont) {
    COrvikDoc card;
    // Card font 0 is measured. A backtick adds no width, and the doubled text measures exactly
    // twice as wide, so no rounding is added per call.
    const DesignPoint one = MeasureText(card, 0, QStringLiteral("名片"));
    EXPECT_GT(one.x, 16.0);
    EXPECT_GT(one.y, 16.0);
    EXPECT_EQ(MeasureText(card, 0, QStringLiteral("名`片")), one);
    EXPECT_EQ(MeasureText(card, 0, QStringLiteral("名片名片")).x, 2 * one.x);
}

TEST(TextMeasureTest, KeptMeasuringGivesWhatAFreshContextGives) {
    // Heights 0 and -1 come out the same on the screen but not at print
    // resolution; texts in one font and another take turns.
    std::vector<LOGFONTW> fonts;
    for (const int height : {0, -1, -12, 30}) {
        LOGFONTW font = DefaultCardFont();
        font.lfHeight = height;
        fonts.push_back(font);
    }
    const QString texts[] = {QStringLiteral("名片"), QStringLiteral("Wij 010-8888"),
                             QStringLiteral("名片")};
    // Guards the premise: if heights 0 and -1 measured the same, the later comparisons could not
    // catch state kept from the previous font.
    ASSERT_NE(MeasureText(fonts[0], texts[0]), MeasureText(fonts[1], texts[0]));
    // Two rounds over alternating texts and fonts make each call follow a different one, so
    // anything MeasureText carries between calls must still match a fresh context given the same
    // font.
    for (int round = 0; round < 2; ++round) {
        for (const QString& text : texts) {
            for (const LOGFONTW& font : fonts) {
                CContext fresh{DesignTransform{}};
                fresh.SelectFont(font, 0);
                EXPECT_EQ(MeasureText(font, text), fresh.GetTextExtent(text))
                    << font.lfHeight << ' ' << text.toStdString();
            }
        }
    }
}

} // namespace
