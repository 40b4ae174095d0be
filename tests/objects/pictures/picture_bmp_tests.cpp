/*
 * Checks how CreateImageFromFile turns a file on disk into a picture. Bitmaps in 24-bit and 8-bit
 * indexed form come back as PNG, with their size kept and their colours quantised. Damaged bitmaps
 * and a missing file give no picture and exactly one message each. Other extensions keep their
 * bytes under a type named by the extension. The BmpImportTest fixture supplies Write (saves bytes
 * under a name and returns the path), Bmp (encodes a QImage as bytes), the folder and the
 * collected messages, and the bad bitmaps are made by patching little-endian fields of a good one.
 */
#include "bmp_import_test.h"

#include "render/platform/dib_section.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Solid 24-bit picture of the given size in one fixed colour, the valid input that the cases below
// convert or damage.
QImage Brick(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(200, 100, 50));
    return image;
}

} // namespace

TEST_F(BmpImportTest, BitmapsOfEveryDepthBecomeQuantisedPng) {
    // The 8-bit palette form of the same picture; both forms must give the same PNG, so one
    // expected colour serves the whole loop.
    QImage indexed = Brick(5, 3).convertToFormat(QImage::Format_Indexed8);
    for (const QImage& source : {Brick(5, 3), indexed}) {
        // The uppercase extension shows that the extension is matched without regard to case.
        const QString path = Write(QStringLiteral("logo.BMP"), Bmp(source));
        const std::unique_ptr<CImage> image = CreateImageFromFile(path);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->TypeName(), QStringLiteral("PNG"));
        EXPECT_EQ(image->PixelSize(), QSize(5, 3));
        // The expected colour is not the fill colour 200,100,50, so this pins the exact result of
        // the quantising step at the bottom-right pixel.
        EXPECT_EQ(image->DibSection()->Image().pixelColor(4, 2), QColor(207, 96, 48));
        EXPECT_TRUE(image->Bytes().startsWith("\x89PNG"));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(BmpImportTest, FaultsAreReportedAndGiveNoPicture) {
    const QByteArray good = Bmp(Brick(4, 4));
    // The 12-byte header of the older form, pixels after it.
    QByteArray older = good.left(14);
    // Bytes 10 to 13 of the file header hold the pixel offset; 14 + 12 puts the pixels straight
    // after the short header.
    qToLittleEndian<quint32>(14 + 12, older.data() + 10);
    older += QByteArray::fromHex("0c000000040004000100"
                                 "1800");
    older += QByteArray(48, '\0');
    QByteArray wrongType = good;
    wrongType[0] = 'X';
    QByteArray hugeInfo = good;
    // This offset leaves 0x6400000 + 1 bytes, 100 MiB and one more, between the 14-byte file
    // header and the pixels.
    qToLittleEndian<quint32>(0x6400000 + 15, hugeInfo.data() + 10);
    QByteArray hugeImageSize = good;
    // Offset 20 into the information header is the stated pixel byte count, here far past the end
    // of a small file.
    qToLittleEndian<quint32>(0xFFFFFF00, hugeImageSize.data() + 14 + 20);
    QByteArray hugeSize = good;
    // Width sits at offset 4 and height at offset 8, and 50000 × 50000 is 2.5 gigapixels; the
    // stated byte count is then zeroed, so only the dimensions can reject the file.
    qToLittleEndian<qint32>(50000, hugeSize.data() + 14 + 4);
    qToLittleEndian<qint32>(50000, hugeSize.data() + 14 + 8);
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
        // Cleared for each case so that each comparison sees only that case's messages.
        messages.clear();
        EXPECT_EQ(CreateImageFromFile(Write(QStringLiteral("bad.bmp"), c.bytes)), nullptr);
        EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("Read error")});
    }
    messages.clear();
    // A file that cannot be opened is told apart from a damaged one by its message.
    EXPECT_EQ(CreateImageFromFile(folder.filePath(QStringLiteral("missing.bmp"))), nullptr);
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("Unable to open image file")});
}

TEST_F(BmpImportTest, ExtensionsAndTinyFiles) {
    // Twenty bytes that are no valid picture of any kind; for the accepted extensions the bytes
    // are kept as given, and the type comes from the extension in any letter case.
    const QByteArray bytes(20, 'x');
    struct Case {
        const char* name;
        bool made;
        const char* type;
    };
    const Case cases[] = {
        {"a.png", true, "PNG"},     {"a.JPG", true, "JPEG"},     {"a.jpeg", true, "JPEG"},
        {"a.Jpe", true, "JPEG"},    {"a.emf", true, "METAFILE"}, {"a.gif", false, ""},
        {"noextension", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CImage> image =
            CreateImageFromFile(Write(QString::fromLatin1(c.name), bytes));
        // ASSERT ends the test on a mismatch, so a null image is never used below.
        ASSERT_EQ(image != nullptr, c.made);
        if (image) {
            EXPECT_EQ(image->TypeName(), QString::fromLatin1(c.type));
            EXPECT_EQ(image->Bytes(), bytes);
        }
    }
    // Nine bytes are refused and ten accepted, so ten is the smallest size accepted.
    EXPECT_EQ(CreateImageFromFile(Write(QStringLiteral("nine.png"), QByteArray(9, 'x'))), nullptr);
    EXPECT_NE(CreateImageFromFile(Write(QStringLiteral("ten.png"), QByteArray(10, 'x'))), nullptr);
}
