// BMP files with run-length pixels and with the 124-byte header, written by
// ImageMagick and GIMP (data/make-fixtures.sh), and files that lie about
// their runs. Imports keep their pixels through the 256-colour palette.
#include "bmp_import_test.h"
#include "picture_fixtures.h"

#include "base/graphics/dib_section.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A colour as the quantiser's palette holds it: the top five bits of each
// channel, the low three set when bit 3 is.
QColor Quantised(QColor colour) {
    const auto channel = [](int value) {
        const int top = (value >> 3) * 8;
        return (top & 8) != 0 ? top | 7 : top;
    };
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()));
}

// The 16 x 8 sources of the run-length files.
int Rle8Index(int x, int y) {
    return x < 6 ? y % 4 : (x < 11 ? 4 + (x + y) % 20 : 23 - y);
}
int Rle4Index(int x, int y) {
    return x < 5 ? y % 4 : (x < 10 ? 4 + (x + y) % 8 : 12 + y % 4);
}
// The 8 x 4 colour source: pixel i = x + 8y.
int RgbIndex(int x, int y) {
    return x + 8 * y;
}

struct BmpCase {
    const char* file;
    QSize size;
    std::function<int(int, int)> index;
};

class BmpFileTest : public BmpImportTest {
protected:
    void ExpectPixels(const BmpCase& c, const QByteArray& bytes) {
        const std::unique_ptr<CImage> image = Import(bytes);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(messages.empty());
        ASSERT_EQ(image->PixelSize(), c.size);
        const QImage& pixels = image->DibSection()->Image();
        for (int y = 0; y < c.size.height(); ++y) {
            for (int x = 0; x < c.size.width(); ++x) {
                EXPECT_EQ(pixels.pixelColor(x, y), Quantised(FixtureColour(c.index(x, y))))
                    << "pixel " << x << ", " << y;
            }
        }
    }

    void ExpectReadError(const char* name, const QByteArray& bytes) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Import(bytes), nullptr);
        EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("Read error")});
    }
};

// Offsets into a BMP: the pixel offset in the file header, and the
// information header's fields after the 14 bytes of the file header.
constexpr int kPixelOffset = 10;
constexpr int kHeaderSize = 14;
constexpr int kHeight = 14 + 8;
constexpr int kBitCount = 14 + 14;
constexpr int kImageSize = 14 + 20;

// A BMP with the 40-byte header, a palette of pal(k) and the given
// run-length stream; for codes that no writer at hand produces.
QByteArray HandMadeRle(int width, int height, int bitCount, const QByteArray& runs) {
    const int entries = 1 << bitCount;
    QByteArray file(14 + 40, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(static_cast<quint32>(14 + 40 + 4 * entries), file.data() + 10);
    qToLittleEndian<quint32>(40, file.data() + 14);
    qToLittleEndian<qint32>(width, file.data() + 18);
    qToLittleEndian<qint32>(height, file.data() + 22);
    qToLittleEndian<quint16>(1, file.data() + 26);
    qToLittleEndian<quint16>(static_cast<quint16>(bitCount), file.data() + 28);
    qToLittleEndian<quint32>(bitCount == 8 ? 1 : 2, file.data() + 30);
    qToLittleEndian<quint32>(static_cast<quint32>(runs.size()), file.data() + 34);
    for (int k = 0; k < entries; ++k) {
        const QColor colour = FixtureColour(k);
        file.append(static_cast<char>(colour.blue()));
        file.append(static_cast<char>(colour.green()));
        file.append(static_cast<char>(colour.red()));
        file.append('\0');
    }
    return file + runs;
}

} // namespace

TEST_F(BmpFileTest, RunLengthAndLaterHeaderFilesImportWithTheirPixels) {
    const BmpCase cases[] = {
        {"rle8-imagemagick.bmp", QSize(16, 8), Rle8Index},
        {"rle8-v5-imagemagick.bmp", QSize(16, 8), Rle8Index},
        {"rle8-gimp.bmp", QSize(16, 8), Rle8Index},
        {"rle4-gimp.bmp", QSize(16, 8), Rle4Index},
        {"v5-24-imagemagick.bmp", QSize(8, 4), RgbIndex},
    };
    for (const BmpCase& c : cases) {
        SCOPED_TRACE(c.file);
        ExpectPixels(c, PictureFixture(QString::fromLatin1(c.file)));
    }
    // Runs without a stated size take the rest of the file.
    QByteArray unsized = PictureFixture(QStringLiteral("rle8-imagemagick.bmp"));
    qToLittleEndian<quint32>(0, unsized.data() + kImageSize);
    ExpectPixels({"rle8 without its size", QSize(16, 8), Rle8Index}, unsized);
}

TEST_F(BmpFileTest, AnRgbaFileKeepsItsAlphaAndItsColoursUnquantised) {
    // rgba-8.png saved as BMP with the 124-byte header and an alpha mask.
    const std::unique_ptr<CImage> image =
        Import(PictureFixture(QStringLiteral("v5-32-alpha-imagemagick.bmp")));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(image->TypeName(), QStringLiteral("PNG"));
    const DibSection* pixels = image->DibSection();
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(pixels->Image().size(), QSize(8, 4));
    ASSERT_TRUE(pixels->HasAlpha());
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int i = RgbIndex(x, y);
            EXPECT_EQ(pixels->TopDownAlphaRow(y)[x], FixtureAlpha(i)) << "pixel " << x << ", " << y;
            EXPECT_EQ(pixels->Image().pixelColor(x, y), FixtureColour(i))
                << "pixel " << x << ", " << y;
        }
    }
}

TEST_F(BmpFileTest, HeaderOf108BytesImports) {
    // The 124-byte header cut to its first 108 bytes, the form before it.
    QByteArray v5 = PictureFixture(QStringLiteral("v5-24-imagemagick.bmp"));
    ASSERT_EQ(qFromLittleEndian<quint32>(v5.constData() + kHeaderSize), 124u);
    QByteArray v4 = v5.left(14 + 108) + v5.mid(14 + 124);
    qToLittleEndian<quint32>(108, v4.data() + kHeaderSize);
    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(v5.constData() + kPixelOffset) - 16,
                             v4.data() + kPixelOffset);
    ExpectPixels({"v4", QSize(8, 4), RgbIndex}, v4);
}

TEST_F(BmpFileTest, DeltasAndLineEndsSkipPixelsThatStayBlack) {
    // Bottom row: two pixels of entry 1, then a delta of 3 right and 1 up;
    // top row: two of entry 2 from x 5, then the end of the bitmap.
    const QByteArray runs = QByteArray::fromHex("0201"
                                                "00020301"
                                                "0202"
                                                "0001");
    const std::unique_ptr<CImage> image = Import(HandMadeRle(8, 2, 8, runs));
    ASSERT_NE(image, nullptr);
    const QImage& pixels = image->DibSection()->Image();
    const QColor black(0, 0, 0);
    const QColor expected[2][8] = {
        {black, black, black, black, black, Quantised(FixtureColour(2)),
         Quantised(FixtureColour(2)), black},
        {Quantised(FixtureColour(1)), Quantised(FixtureColour(1)), black, black, black, black,
         black, black},
    };
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(pixels.pixelColor(x, y), expected[y][x]) << x << ", " << y;
        }
    }
}

TEST_F(BmpFileTest, LyingRunLengthFilesGiveReadError) {
    const QByteArray rle8 = PictureFixture(QStringLiteral("rle8-imagemagick.bmp"));
    const QByteArray rle4 = PictureFixture(QStringLiteral("rle4-gimp.bmp"));
    const int rle8Pixels =
        static_cast<int>(qFromLittleEndian<quint32>(rle8.constData() + kPixelOffset));
    const int rle4Pixels =
        static_cast<int>(qFromLittleEndian<quint32>(rle4.constData() + kPixelOffset));
    ASSERT_EQ(rle8.mid(rle8.size() - 2), QByteArray::fromHex("0001"));

    QByteArray cutWithSize = rle8.left(rle8.size() - 10);
    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(rle8.constData() + kImageSize) - 10,
                             cutWithSize.data() + kImageSize);
    QByteArray longRun = rle8;
    ASSERT_EQ(longRun[rle8Pixels], '\x06');
    longRun[rle8Pixels] = 17; // one more than the row holds
    QByteArray noEnd = rle8;
    noEnd[noEnd.size() - 1] = 0; // the end of the bitmap made an end of line
    QByteArray topDown = rle8;
    qToLittleEndian<qint32>(-8, topDown.data() + kHeight);
    QByteArray fourBitsRle8 = rle8;
    qToLittleEndian<quint16>(4, fourBitsRle8.data() + kBitCount);
    QByteArray longAbsolute = rle4;
    ASSERT_EQ(longAbsolute.mid(rle4Pixels, 2), QByteArray::fromHex("000a"));
    longAbsolute[rle4Pixels + 1] = 18;

    ExpectReadError("runs cut short, size field following", cutWithSize);
    ExpectReadError("runs cut short", rle8.left(rle8.size() - 10));
    ExpectReadError("run longer than its row", longRun);
    ExpectReadError("no end of bitmap", noEnd);
    ExpectReadError("runs stored top-down", topDown);
    ExpectReadError("RLE8 at 4 bits a pixel", fourBitsRle8);
    ExpectReadError("absolute run longer than its row", longAbsolute);
    ExpectReadError("delta past the right edge", HandMadeRle(8, 2, 8,
                                                             QByteArray::fromHex("00020900"
                                                                                 "0001")));
    ExpectReadError("delta above the top row", HandMadeRle(8, 2, 8,
                                                           QByteArray::fromHex("00020003"
                                                                               "0001")));
    ExpectReadError("absolute run past the data",
                    HandMadeRle(8, 2, 8, QByteArray::fromHex("00050102")));
    ExpectReadError("RLE4 absolute run past the data",
                    HandMadeRle(8, 2, 4, QByteArray::fromHex("00070102")));
    ExpectReadError("pixels above the top row", HandMadeRle(8, 2, 8,
                                                            QByteArray::fromHex("0000"
                                                                                "0000"
                                                                                "0101"
                                                                                "0001")));
    ExpectReadError("no runs at all", HandMadeRle(8, 2, 8, QByteArray()));
}

TEST_F(BmpFileTest, ChannelMaskOfAll32BitsScalesTheWholePixel) {
    // Found by the picture fuzzer: a red mask of all 32 bits shifted a
    // 32-bit one by 32 places.
    QByteArray bmp = PictureFixture(QStringLiteral("v5-32-alpha-imagemagick.bmp"));
    const int redMask = kHeaderSize + 40;
    ASSERT_EQ(qFromLittleEndian<quint32>(bmp.constData() + redMask), 0x00FF0000u);
    qToLittleEndian<quint32>(0xFFFFFFFF, bmp.data() + redMask);
    const std::unique_ptr<CImage> image = Import(bmp);
    ASSERT_NE(image, nullptr);
    const int pixels = static_cast<int>(qFromLittleEndian<quint32>(bmp.constData() + kPixelOffset));
    for (int i = 0; i < 32; ++i) {
        // Rows are stored bottom-up, 8 pixels of 4 bytes each.
        const int x = i % 8;
        const int y = i / 8;
        const quint64 word =
            qFromLittleEndian<quint32>(bmp.constData() + pixels + ((3 - y) * 8 + x) * 4);
        // With its alpha kept, the picture is not quantised.
        const QColor expected(static_cast<int>(word * 255 / 0xFFFFFFFF), FixtureColour(i).green(),
                              FixtureColour(i).blue());
        EXPECT_EQ(image->DibSection()->Image().pixelColor(x, y), expected) << i;
    }
}
