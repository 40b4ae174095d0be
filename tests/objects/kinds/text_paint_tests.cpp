#include "base/graphics/device_context.h"
#include "base/streams/stream_clipboard.h"
#include "base/streams/xml_writer.h"
#include "model/design_format/design_writer.h"
#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_text.h"
#include "render/context/context.h"

#include <QImage>
#include <QRawFont>
#include <QRgb>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

constexpr QRgb kOverbar = qRgb(255, 127, 127);

// Paints texts of one card into a white image at 2 pixels per design unit,
// design (0, 0) at the top-left pixel.
class TextPaintTest : public ::testing::Test {
protected:
    std::unique_ptr<CDrawText> MakeText(const QString& characters, int direction = kTextRight) {
        auto text = std::make_unique<CDrawText>(&card);
        text->text = characters;
        text->direction = static_cast<std::uint8_t>(direction);
        text->SetCornerA(DesignPoint{20, 60});
        text->SetAwaitingFirstPoint(false);
        return text;
    }
    QImage Paint(CDrawText& text, bool monochrome = false) {
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        DeviceContext device(image);
        DesignTransform transform;
        transform.scale = 2.0;
        transform.origin = DesignPoint{0, 0};
        CContext context(device, transform);
        context.monochrome = monochrome ? 1 : 0;
        text.Draw(context, ObjectDrawMode::kNormal);
        return image;
    }

    COrvikDoc card;
};

// The horizontal span [first, last] of pixels of one colour; (-1, -1) when
// there are none.
std::pair<int, int> SpanOf(const QImage& image, QRgb colour) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) {
                first = first < 0 ? x : std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

bool HasDarkPixels(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                return true;
            }
        }
    }
    return false;
}

// The card's first font is 黑体 at -16, whose average character width is
// that of a half-width character: 8, not the full-width 16.
TEST_F(TextPaintTest, FirstPaintFillsTheSharedFontWidth) {
    ASSERT_EQ(card.options.fonts.Get(0).font.lfWidth, 0);
    ASSERT_EQ(card.options.fonts.Get(0).font.lfHeight, -16);
    auto first = MakeText(QStringLiteral("名片 Card"));
    auto second = MakeText(QStringLiteral("电话"));
    Paint(*first);
    const int filled = card.options.fonts.Get(0).font.lfWidth;
    EXPECT_NEAR(filled, 8, 1);
    EXPECT_DOUBLE_EQ(first->averageWidth, filled);

    Paint(*second);
    EXPECT_DOUBLE_EQ(second->averageWidth, filled);
    EXPECT_EQ(card.options.fonts.Get(0).font.lfWidth, filled);

    // The width is saved with the font record.
    card.Add(std::move(first));
    CStreamClipboard stream;
    {
        CXMLWriter writer(stream);
        WriteCard(card, writer, CardDetail::Full, ObjectChoice::All, TextForm::Text);
    }
    EXPECT_TRUE(stream.Content().contains(
        QStringLiteral("<HEIGHT>-16</HEIGHT>\r\n<WIDTH>%1</WIDTH>").arg(filled).toUtf8()))
        << stream.Content().toStdString();
}

TEST_F(TextPaintTest, PaintComputesTheBoxAndLengths) {
    auto flat = MakeText(QStringLiteral("名片"));
    Paint(*flat);
    EXPECT_GT(flat->CornerB().x, flat->CornerA().x);
    EXPECT_LT(flat->CornerB().y, flat->CornerA().y);
    EXPECT_DOUBLE_EQ(flat->referenceLength, flat->CornerB().x - flat->CornerA().x);
    EXPECT_DOUBLE_EQ(flat->currentLength, flat->referenceLength);

    auto turned = MakeText(QStringLiteral("名片"), kTextUp);
    Paint(*turned);
    EXPECT_LT(turned->CornerB().x, turned->CornerA().x);
    EXPECT_NEAR(turned->CornerA().y - turned->CornerB().y, flat->CornerB().x - flat->CornerA().x, 1e-9);
    EXPECT_DOUBLE_EQ(turned->referenceLength, turned->CornerB().y - turned->CornerA().y);

    auto stacked = MakeText(QStringLiteral("名片"), kTextStacked);
    stacked->spacing = 3;
    Paint(*stacked);
    const double cell = flat->CornerA().y - flat->CornerB().y;
    EXPECT_NEAR(stacked->CornerA().y - stacked->CornerB().y, 2 * cell + 3, 1e-9);
    EXPECT_NEAR(stacked->CornerB().x - stacked->CornerA().x, (flat->CornerB().x - flat->CornerA().x) / 2,
                1e-9);
}

TEST_F(TextPaintTest, BacktickPutsOneOverbarOverTheNextCharacter) {
    auto plain = MakeText(QStringLiteral("abc"));
    auto marked = MakeText(QStringLiteral("a`bc"));
    const QImage plainImage = Paint(*plain);
    const QImage markedImage = Paint(*marked);

    const auto [barFirst, barLast] = SpanOf(markedImage, kOverbar);
    ASSERT_GE(barFirst, 0) << "no overbar drawn";
    EXPECT_EQ(SpanOf(plainImage, kOverbar).first, -1);

    // The characters themselves are those of "abc": every pixel away from
    // the overbar's rows is the same.
    int barRow = -1;
    for (int y = 0; y < markedImage.height() && barRow < 0; ++y) {
        if (markedImage.pixel(barFirst, y) == kOverbar) {
            barRow = y;
        }
    }
    for (int y = 0; y < markedImage.height(); ++y) {
        if (std::abs(y - barRow) <= 1) {
            continue;
        }
        for (int x = 0; x < markedImage.width(); ++x) {
            ASSERT_EQ(markedImage.pixel(x, y), plainImage.pixel(x, y)) << x << "," << y;
        }
    }

    // Over b only: it starts after a and ends before the end of c.
    const int anchorX = 40;
    const int textEnd = static_cast<int>(2 * marked->CornerB().x);
    EXPECT_GT(barFirst, anchorX + 2);
    EXPECT_LT(barLast, textEnd - 2);
    EXPECT_LT(barLast - barFirst, (textEnd - anchorX) / 2);
}

// A file's letter spacing may be wild: each advance is held to the
// drawing's size limit, and a long line of them must still add up without
// overflow (found by the design fuzz target; the sanitizers stop at an
// overflow). Read forwards, the first character stays at the anchor and the
// rest go out of sight; read backwards, the line ends at the anchor and all
// of it lies out of sight. Overbars run along the same sums.
TEST_F(TextPaintTest, WildLetterSpacingOverLongLinesKeepsItsSumsDefined) {
    struct Case {
        int direction;
        bool firstCharacterShows;
    };
    for (const Case test : {Case{kTextRight, true}, Case{kTextUp, true}, Case{kTextLeft, false},
                            Case{kTextDown, false}}) {
        auto text = MakeText(QStringLiteral("`W") + QString(300, QChar(u'名')), test.direction);
        text->spacing = 7.7e49;
        EXPECT_EQ(HasDarkPixels(Paint(*text)), test.firstCharacterShows) << test.direction;
    }
}

TEST_F(TextPaintTest, MonochromeDrawsBlack) {
    auto text = MakeText(QStringLiteral("名片"));
    text->displayColour = MakeScreenColour(255, 255, 0);
    const QImage coloured = Paint(*text);
    EXPECT_FALSE(HasDarkPixels(coloured));
    const QImage mono = Paint(*text, true);
    EXPECT_TRUE(HasDarkPixels(mono));
}

TEST_F(TextPaintTest, DefaultFaceHoldsChineseAndLatin) {
    // One face draws both scripts, so a mixed line keeps one look.
    CContext context{DesignTransform{}};
    context.SelectFont(card.options.fonts.Get(0).font, kTextRight);
    ASSERT_NE(context.DisplayFont(), nullptr);
    const QRawFont face = QRawFont::fromFont(context.DisplayFont()->Font());
    for (const char16_t character : {u'名', u'片', u'黑', u'A', u'g', u'7'}) {
        EXPECT_TRUE(face.supportsCharacter(QChar(character)))
            << face.familyName().toStdString() << " lacks U+" << std::hex
            << static_cast<int>(character);
    }
    auto mixed = MakeText(QStringLiteral("黑体 Ab"));
    EXPECT_TRUE(HasDarkPixels(Paint(*mixed)));
}

} // namespace
