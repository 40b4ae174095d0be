/*
 * Tests the PNG export of a card. It checks the picture size from the page size, margin and
 * scaling, the RGB and palette colour types, exporting only the selection, the quarter turn, how a
 * failed file write is reported, and the default output file name. The fixture holds one card of
 * 950 x 270 design units; AddBox puts filled rectangles on it and Png writes the export into an
 * in-memory buffer. ReadPngHeader walks the chunk list of that buffer, so the tests can check
 * header fields and chunk order without decoding any pixels.
 */
#include "render/output/card_png_export.h"

#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "model/pictures/png_codec.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The IHDR fields and the type of every chunk in file order; the numbers stay zero when no IHDR
// chunk is found.
struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
    std::vector<std::string> chunks;
};

// Each PNG chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte CRC, so the
// next chunk starts 12 + length bytes on. For example, an IHDR of length 13 at offset 8 puts the
// next chunk at 8 + 12 + 13 = 33. The loop stops once fewer than 8 bytes remain; it checks neither
// the CRC nor that the data fits in the buffer.
PngHeader ReadPngHeader(const QByteArray& png) {
    PngHeader header;
    // Skips the 8-byte PNG signature.
    qsizetype at = 8;
    while (at + 8 <= png.size()) {
        const auto length = qFromBigEndian<quint32>(png.constData() + at);
        const std::string type(png.constData() + at + 4, 4);
        header.chunks.push_back(type);
        const char* data = png.constData() + at + 8;
        if (type == "IHDR") {
            header.width = static_cast<int>(qFromBigEndian<quint32>(data));
            header.height = static_cast<int>(qFromBigEndian<quint32>(data + 4));
            // IHDR data: width at 0, height at 4, bit depth at byte 8, colour type at 9,
            // compression and filter at 10 and 11, interlace at 12.
            header.bitDepth = static_cast<unsigned char>(data[8]);
            header.colourType = static_cast<unsigned char>(data[9]);
            header.interlace = static_cast<unsigned char>(data[12]);
        }
        // Widened to qsizetype before the addition, so a large length does not wrap in 32 bits.
        at += 12 + static_cast<qsizetype>(length);
    }
    return header;
}

class CardPngExportTest : public ::testing::Test {
protected:
    // Every size expected below comes from this 950 x 270 page.
    CardPngExportTest() {
        card.details.pageWidth = 950;
        card.details.pageHeight = 270;
    }

    // The card takes ownership through Add; the returned pointer is the object now held by the
    // card.
    CDrawingObject* AddBox(const DesignRect& box, std::uint16_t fill) {
        auto square = std::make_unique<CDrawSquare>(&card, kKindRectangle);
        square->SetCornerA(DesignPoint{box.x1, box.y1});
        square->SetCornerB(DesignPoint{box.x2, box.y2});
        square->fillStyle = fill;
        square->SetAwaitingFirstPoint(false);
        return card.Add(std::move(square));
    }

    // EXPECT_TRUE rather than ASSERT_TRUE lets the caller go on with whatever bytes were written,
    // so a failure shows up in both places.
    QByteArray Png(const PngExportOptions& options) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(WriteCardPng(card, options, buffer));
        return bytes;
    }

    COrvikDoc card;
};

// The picture is the page plus ten units each way, scaled and truncated to whole pixels: 960 x 280
// at 100 %, 480 x 140 at 50 %, and at 1 % 9.6 x 2.8 becomes 9 x 2.
TEST_F(CardPngExportTest, PageSizePlusTheMarginAtTheScaling) {
    struct Case {
        double scaling;
        int width;
        int height;
    };
    for (const Case& c : {Case{100, 960, 280}, Case{50, 480, 140}, Case{1, 9, 2}}) {
        SCOPED_TRACE(c.scaling);
        const PngHeader header = ReadPngHeader(Png(PngExportOptions{.scalingPercent = c.scaling}));
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
        // Eight bits a channel, colour type 2 (truecolour RGB, no alpha) and no interlacing.
        EXPECT_EQ(header.bitDepth, 8);
        EXPECT_EQ(header.colourType, 2);
        EXPECT_EQ(header.interlace, 0);
        // No resolution or any other ancillary chunk.
        EXPECT_EQ(header.chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    }
}

// With the palette option the colour type is 3 (indexed), and a PLTE chunk comes before IDAT; the
// width still follows the 50 % scaling.
TEST_F(CardPngExportTest, ThumbnailFormIsAPalettePicture) {
    AddBox(DesignRect(100, 50, 300, 200), 1);
    const PngHeader header =
        ReadPngHeader(Png(PngExportOptions{.scalingPercent = 50, .palette = true}));
    EXPECT_EQ(header.colourType, 3);
    EXPECT_EQ(header.width, 480);
    EXPECT_EQ(header.chunks, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
}

// Only the selected object is drawn: the full-page black box is not selected, so most of the
// picture stays white while the text supplies the dark pixels.
TEST_F(CardPngExportTest, SelectionExportShowsOnlyTheSelectedText) {
    // Everything under the text is black, but not selected.
    AddBox(DesignRect(0, 0, 950, 270), 1);
    auto words = std::make_unique<CDrawText>(&card);
    words->text = QStringLiteral("Ab");
    words->SetAwaitingFirstPoint(false);
    // Add returns the object it now owns, cast back to set the corners after it is on the card.
    CDrawText& text = *static_cast<CDrawText*>(card.Add(std::move(words)));
    text.SetCornerA(DesignPoint{100, 60});
    text.SetCornerB(DesignPoint{180, 40});
    card.Select(&text);

    // The corners (100, 60) and (180, 40) normalise to 100..180 by 40..60, and the export box is
    // ten units wider and taller, as the page gets its ten-unit margin; that gives the 90 x 30
    // picture at the default scaling.
    EXPECT_EQ(ExportBox(card), DesignRect(100, 40, 190, 70));
    const DibSection picture = RenderExportPicture(card, PngExportOptions{});
    ASSERT_EQ(picture.Width(), 90);
    ASSERT_EQ(picture.Height(), 30);
    const QImage image = picture.Image();
    // Dark means grey below 100 and white means exactly 255, so antialiased edges fall in neither
    // count.
    int dark = 0;
    int white = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            dark += grey < 100 ? 1 : 0;
            white += grey == 255 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 20);
    EXPECT_GT(white, image.width() * image.height() / 2);
}

// Rulers are turned off so the only ink is the box, and the 300 x 100 page exports as 310 x 110
// before turning.
TEST_F(CardPngExportTest, TurnIsAClockwiseQuarterTurn) {
    card.details.pageWidth = 300;
    card.details.pageHeight = 100;
    card.details.showDesignRulers = false;
    AddBox(DesignRect(0, 0, 40, 20), 1);
    const DibSection upright = RenderExportPicture(card, PngExportOptions{});
    const DibSection turned = RenderExportPicture(card, PngExportOptions{.turn = true});
    ASSERT_EQ(upright.Width(), 310);
    ASSERT_EQ(upright.Height(), 110);
    ASSERT_EQ(turned.Width(), upright.Height());
    ASSERT_EQ(turned.Height(), upright.Width());
    const QImage a = upright.Image();
    const QImage b = turned.Image();
    // A clockwise quarter turn maps turned pixel (x, y) to upright pixel (y, h - 1 - x). For
    // example, with h = 110 the turned pixel (109, 0) is upright (0, 0), the card's top-left
    // corner.
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            ASSERT_EQ(b.pixel(x, y), a.pixel(y, a.height() - 1 - x)) << x << ',' << y;
        }
    }
    // The box at the card's top-left is now at the top-right.
    EXPECT_LT(qGray(b.pixel(b.width() - 5, 5)), 64);
    EXPECT_EQ(qGray(b.pixel(5, 5)), 255);
}

// A path inside a folder that does not exist must fail, set the message, and leave no file behind.
TEST_F(CardPngExportTest, AFileThatCannotBeWrittenIsReported) {
    const QTemporaryDir folder;
    const QString blocked = folder.filePath(QStringLiteral("no-such-folder/card.png"));
    QString problem;
    EXPECT_FALSE(ExportPng(card, blocked, PngExportOptions{}, &problem));
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_FALSE(QFile::exists(blocked));

    // A successful export clears the message left by the failure before it.
    const QString written = folder.filePath(QStringLiteral("card.png"));
    EXPECT_TRUE(ExportPng(card, written, PngExportOptions{.scalingPercent = 10}, &problem));
    EXPECT_TRUE(problem.isEmpty());
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::unique_ptr<DibSection> decoded = DecodePng(file.readAll());
    ASSERT_NE(decoded, nullptr);
    // At 10 % the 960 x 280 picture becomes 96 x 28.
    EXPECT_EQ(decoded->Width(), 96);
    EXPECT_EQ(decoded->Height(), 28);
}

// The extension of the last path part is replaced by the given one, on either kind of separator.
// An empty name, or one whose last part has no dot, gives "output.png"; a dot in a folder name
// does not count.
TEST(ExportFileNameTest, ExtensionReplacedOrOutput) {
    struct Case {
        const char* design;
        const char* expected;
    };
    for (const Case& c : {Case{"", "output.png"}, Case{"d:\\cards\\a.b.dsn", "d:\\cards\\a.b.png"},
                          Case{"/home/u/x.dst", "/home/u/x.png"},
                          Case{"/home/u.v/card", "output.png"}}) {
        EXPECT_EQ(ExportFileName(QString::fromUtf8(c.design), QStringLiteral(".png")),
                  QString::fromUtf8(c.expected));
    }
    // ReplaceExtension leaves a name without an extension unchanged, even when a folder name
    // contains a dot.
    EXPECT_EQ(ReplaceExtension(QStringLiteral("/tmp/x.png"), QStringLiteral(".dsn")),
              QStringLiteral("/tmp/x.dsn"));
    EXPECT_EQ(ReplaceExtension(QStringLiteral("/a.b/x"), QStringLiteral(".dsn")),
              QStringLiteral("/a.b/x"));
}

} // namespace
