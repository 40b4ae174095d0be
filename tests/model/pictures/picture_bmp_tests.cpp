/*
 * Checks how BMP files, and files named with other picture extensions, become pictures through
 * CreateImageFromFile and Import from the BmpImportTest fixture. Opaque bitmaps of 24 and 8 bits
 * come out as PNG pictures with quantised colours. 32-bit files with an alpha mask keep their
 * exact colours and an alpha plane. Broken files give no picture and exactly one entry in the
 * fixture's messages list. That list gathers every report across calls, so it is cleared before
 * each case. The helpers build bitmaps byte by byte: Brick makes a flat-coloured picture and BmpV5
 * writes the 124-byte header form.
 */
#include "bmp_import_test.h"

#include "base/graphics/dib_section.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

namespace {

// Returns a 24-bit RGB picture of one flat colour, so every pixel checked below has the same
// expected value.
QImage Brick(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(200, 100, 50));
    return image;
}

} // namespace

TEST_F(BmpImportTest, BitmapsOfEveryDepthBecomeQuantisedPng) {
    // The same brick picture in 8-bit palette form, so both depths go through the import and must
    // give the same result.
    QImage indexed = Brick(5, 3).convertToFormat(QImage::Format_Indexed8);
    for (const QImage& source : {Brick(5, 3), indexed}) {
        // An upper-case suffix still counts as a bitmap.
        const QString path = Write(QStringLiteral("logo.BMP"), Bmp(source));
        const std::unique_ptr<CImage> image = CreateImageFromFile(path);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->TypeName(), QStringLiteral("PNG"));
        EXPECT_EQ(image->PixelSize(), QSize(5, 3));
        // (200, 100, 50) reduced to 5 bits a channel comes back as (207, 96, 48), so an exact
        // match shows the colours went through the palette; (4, 2) is the bottom-right pixel of
        // the 5 × 3 picture.
        EXPECT_EQ(image->DibSection()->Image().pixelColor(4, 2), QColor(207, 96, 48));
        // The picture keeps the encoded PNG, beginning with its signature, not the bitmap it was
        // read from.
        EXPECT_TRUE(image->Bytes().startsWith("\x89PNG"));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(BmpImportTest, FaultsAreReportedAndGiveNoPicture) {
    // Each faulty file below is a copy of this valid 4 × 4 bitmap with one field changed or its
    // tail cut off.
    const QByteArray good = Bmp(Brick(4, 4));
    // The 12-byte header of the older form, pixels after it.
    QByteArray older = good.left(14);
    // The pixel offset at byte 10 is moved to just past the 12-byte header, so only the header
    // form differs from a readable file.
    qToLittleEndian<quint32>(14 + 12, older.data() + 10);
    older += QByteArray::fromHex("0c000000040004000100"
                                 "1800");
    // 48 zero bytes serve as the pixels after that header.
    older += QByteArray(48, '\0');
    QByteArray wrongType = good;
    wrongType[0] = 'X';
    QByteArray hugeInfo = good;
    // The pixel offset is set 15 bytes beyond 100 MiB (0x6400000), which makes the block between
    // the file header and the pixels larger than that limit.
    qToLittleEndian<quint32>(0x6400000 + 15, hugeInfo.data() + 10);
    QByteArray hugeImageSize = good;
    // Byte 20 of the information header, which starts at byte 14, holds the stored pixel size;
    // 0xFFFFFF00 is far beyond the file's length.
    qToLittleEndian<quint32>(0xFFFFFF00, hugeImageSize.data() + 14 + 20);
    QByteArray hugeSize = good;
    // Width and height, at 4 and 8 into the information header, both become 50000, which is 2.5
    // billion pixels.
    qToLittleEndian<qint32>(50000, hugeSize.data() + 14 + 4);
    qToLittleEndian<qint32>(50000, hugeSize.data() + 14 + 8);
    // The stored pixel size is zeroed, so the claimed dimensions are the only fault.
    qToLittleEndian<quint32>(0, hugeSize.data() + 14 + 20);

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"12-byte information header", older},
        {"not BM", wrongType},
        {"file header cut short", good.left(10)},
        {"information block over 100 MiB", hugeInfo},
        {"pixel size beyond the file", hugeImageSize},
        {"2.5 gigapixels claimed", hugeSize},
        {"pixels cut short", good.left(good.size() - 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each case so the check sees exactly the one report that fault produced.
        messages.clear();
        EXPECT_EQ(CreateImageFromFile(Write(QStringLiteral("bad.bmp"), c.bytes)), nullptr);
        EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("Read error")});
    }
    messages.clear();
    // A path with no file behind it gives a different message from the read faults above.
    EXPECT_EQ(CreateImageFromFile(folder.filePath(QStringLiteral("missing.bmp"))), nullptr);
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("Unable to open image file")});
}

TEST_F(BmpImportTest, ExtensionsAndTinyFiles) {
    // Twenty bytes of 'x' are no valid picture in any format, so these cases show the extension
    // alone choosing the type and the bytes being kept as given.
    const QByteArray bytes(20, 'x');
    struct Case {
        const char* name;
        bool made;
        const char* type;
    };
    // Suffixes match regardless of case, and .jpe counts as JPEG; a .gif or a name with no
    // extension gives no picture.
    const Case cases[] = {
        {"a.png", true, "PNG"},     {"a.JPG", true, "JPEG"},     {"a.jpeg", true, "JPEG"},
        {"a.Jpe", true, "JPEG"},    {"a.emf", true, "METAFILE"}, {"a.gif", false, ""},
        {"noextension", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CImage> image =
            CreateImageFromFile(Write(QString::fromLatin1(c.name), bytes));
        ASSERT_EQ(image != nullptr, c.made);
        if (image) {
            EXPECT_EQ(image->TypeName(), QString::fromLatin1(c.type));
            EXPECT_EQ(image->Bytes(), bytes);
        }
    }
    // Nine bytes give no picture and ten do, so the smallest .png file accepted is ten bytes.
    EXPECT_EQ(CreateImageFromFile(Write(QStringLiteral("nine.png"), QByteArray(9, 'x'))), nullptr);
    EXPECT_NE(CreateImageFromFile(Write(QStringLiteral("ten.png"), QByteArray(10, 'x'))), nullptr);
}

namespace {

// One pixel in the byte order a 32-bit bitmap stores it: blue, green, red, alpha.
struct Bgra {
    std::uint8_t blue;
    std::uint8_t green;
    std::uint8_t red;
    std::uint8_t alpha;
};

// A 32-bit BMP with the 124-byte header and bit fields, as image editors
// save an RGBA picture; rows top row first, stored bottom-up.
QByteArray BmpV5(const std::vector<std::vector<Bgra>>& rows, std::uint32_t alphaMask) {
    constexpr int kHeaderSize = 124;
    const int width = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    QByteArray pixels;
    // Rows are written from last to first, since the file stores the bottom row first; at 4 bytes
    // a pixel no row needs padding.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        for (const Bgra& pixel : *row) {
            pixels += static_cast<char>(pixel.blue);
            pixels += static_cast<char>(pixel.green);
            pixels += static_cast<char>(pixel.red);
            pixels += static_cast<char>(pixel.alpha);
        }
    }
    QByteArray file(14 + kHeaderSize, '\0');
    char* at = file.data();
    at[0] = 'B';
    at[1] = 'M';
    // Byte 2 holds the whole file size, headers plus pixels; byte 10 holds where the pixels begin.
    qToLittleEndian<quint32>(file.size() + pixels.size(), at + 2);
    qToLittleEndian<quint32>(14 + kHeaderSize, at + 10);
    char* info = at + 14;
    qToLittleEndian<quint32>(kHeaderSize, info);
    qToLittleEndian<qint32>(width, info + 4);
    qToLittleEndian<qint32>(height, info + 8);
    qToLittleEndian<quint16>(1, info + 12);
    qToLittleEndian<quint16>(32, info + 14);
    qToLittleEndian<quint32>(3, info + 16); // bit fields
    qToLittleEndian<quint32>(pixels.size(), info + 20);
    qToLittleEndian<qint32>(2835, info + 24);
    qToLittleEndian<qint32>(2835, info + 28);
    // The red, green, blue and alpha masks at 40 to 52 match the byte order above; with an alpha
    // mask of 0 the fourth byte goes unused, as the second half of the test checks.
    qToLittleEndian<quint32>(0x00FF0000, info + 40);
    qToLittleEndian<quint32>(0x0000FF00, info + 44);
    qToLittleEndian<quint32>(0x000000FF, info + 48);
    qToLittleEndian<quint32>(alphaMask, info + 52);
    qToLittleEndian<quint32>(0x73524742, info + 56); // "sRGB"
    return file + pixels;
}

} // namespace

TEST_F(BmpImportTest, ThirtyTwoBitFilesWithAnAlphaMaskKeepTheirTransparencyAsPngAlpha) {
    // Two rows of three pixels with alphas of 255, 128, 0 and 64, including fully transparent
    // pixels whose colour must still survive.
    const std::vector<std::vector<Bgra>> rows = {
        {{0, 0, 200, 255}, {0, 150, 0, 128}, {250, 10, 20, 0}},
        {{255, 255, 255, 255}, {30, 40, 50, 0}, {90, 90, 90, 64}},
    };
    const std::unique_ptr<CImage> image = Import(BmpV5(rows, 0xFF000000));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(image->TypeName(), QStringLiteral("PNG"));
    // Read back from the PNG the picture keeps.
    const DibSection* decoded = image->DibSection();
    ASSERT_NE(decoded, nullptr);
    ASSERT_TRUE(decoded->HasAlpha());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(x).arg(y).toStdString());
            const Bgra& pixel = rows[y][x];
            // Colours come back exactly, even under alpha 0, so the picture was neither quantised
            // nor multiplied by its alpha.
            EXPECT_EQ(decoded->TopDownAlphaRow(y)[x], pixel.alpha);
            // TopDownRow holds 3 bytes a pixel in blue, green, red order; alpha comes from its own
            // row.
            const std::uint8_t* colour = decoded->TopDownRow(y) + 3 * x;
            EXPECT_EQ(colour[0], pixel.blue);
            EXPECT_EQ(colour[1], pixel.green);
            EXPECT_EQ(colour[2], pixel.red);
        }
    }
    // Drawn, the transparent pixels let through what lies beneath.
    EXPECT_EQ(qAlpha(decoded->ImageWithAlpha().pixel(2, 0)), 0);
    // In the file, pixel (2, 0) has alpha 0 and pixel (0, 0) alpha 255.
    EXPECT_EQ(qAlpha(decoded->ImageWithAlpha().pixel(0, 0)), 255);

    // Without an alpha mask, or with every pixel opaque, the picture is
    // opaque as before.
    for (const auto& [what, mask, alpha] :
         {std::tuple("no alpha mask", 0u, 0), std::tuple("all opaque", 0xFF000000u, 255)}) {
        SCOPED_TRACE(what);
        // Every alpha byte is overwritten: with 0 when there is no mask, to show those bytes are
        // ignored, and with 255 under the mask, to show an all-opaque plane is dropped.
        std::vector<std::vector<Bgra>> solid = rows;
        for (auto& row : solid) {
            for (Bgra& pixel : row) {
                pixel.alpha = static_cast<std::uint8_t>(alpha);
            }
        }
        const std::unique_ptr<CImage> opaque = Import(BmpV5(solid, mask));
        ASSERT_NE(opaque, nullptr);
        ASSERT_NE(opaque->DibSection(), nullptr);
        EXPECT_FALSE(opaque->DibSection()->HasAlpha());
        // Quantised, as opaque pictures are: near the file's red.
        const QColor red = opaque->DibSection()->Image().pixelColor(0, 0);
        // The first pixel is red 200 with no green or blue; after quantising it stays mostly red.
        EXPECT_GT(red.red(), 180);
        EXPECT_LT(red.green() + red.blue(), 40);
    }
}
