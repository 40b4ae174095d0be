/*
 * Tests CDrawMetaFile, a placed picture that refers by imageId to an entry in the card's list of
 * meta files. The fixture's Picture() writes a generated PNG into a temporary folder, loads it
 * through SetImageFromFile and hands the object to the card. The tests cover sizing at 300 DPI
 * clamped to a 450 x 270 page, and low-resolution reports in the status bar and the print check.
 * They cover grey, placeholder and metafile drawing, and corrupt files surviving a save and load.
 * They also cover image ids remapped through load ids, clones sharing one image, pasted bitmaps
 * and metafiles, and the process-wide image maker hook.
 */
#include "element_round_trip.h"
#include "support/object_picture.h"
#include "support/picture_files.h"
#include "support/recording_owner.h"

#include "base/graphics/dib_section.h"
#include "base/graphics/enhanced_metafile.h"
#include "base/services/process_hooks.h"
#include "base/streams/stream_clipboard.h"
#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/design_format/design_reader.h"
#include "model/design_format/design_writer.h"
#include "model/document/card_document.h"
#include "model/document/image_factory.h"
#include "model/document/kind_codes.h"
#include "model/document/list_of_meta_files.h"
#include "model/pictures/create_image.h"
#include "objects/kinds/draw_meta_file.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The warning line appended after a reported picture's name, ending in a newline.
const QString kLowResolution = QStringLiteral("图像文件的分辨率小于300DPI，会影响印刷效果\n");

class PictureTest : public ::testing::Test {
protected:
    // SizeToImage clamps to this page, 450 units wide and 270 high.
    void SetUp() override {
        card.details.pageWidth = 450;
        card.details.pageHeight = 270;
    }

    QString WriteFile(const QString& name, const QByteArray& bytes) {
        return WriteTestFile(folder.filePath(name), bytes);
    }

    // A placed picture of a plain PNG of that size.
    CDrawMetaFile& Picture(int width, int height, PngKind kind = PngKind::Rgb) {
        auto picture = std::make_unique<CDrawMetaFile>(&card);
        picture->SetAwaitingFirstPoint(false);
        picture->SetCornerA(DesignPoint{0, 0});
        EXPECT_TRUE(picture->SetImageFromFile(
            WriteFile(QStringLiteral("p.png"), MakePng(width, height, kind, Qt::darkGreen))));
        return dynamic_cast<CDrawMetaFile&>(*card.Add(std::move(picture)));
    }

    QTemporaryDir folder;
    RecordingOwner owner;
    COrvikDoc card{&owner};
};

} // namespace

TEST_F(PictureTest, NewPictureToolWaitsWithItsDefaultBox) {
    CDrawMetaFile tool(&card);
    EXPECT_EQ(tool.imageId, -1);
    EXPECT_EQ(tool.Box(), DesignRect(30, 30, 130, 130));
    EXPECT_TRUE(tool.AwaitingFirstPoint());
    EXPECT_EQ(tool.KindCode(), kKindPicture);
    EXPECT_EQ(tool.KindName(), QStringLiteral("MetaFile"));
}

// 300 pixels span 127 units. So 600 x 300 pixels gives 254 x 127, and 100 pixels gives 42.
// Oversized images are shrunk to the page with their aspect kept. 3000 x 3000 would be 1270 square
// and is clamped to 270 square by the page height. 3000 x 600 would be 1270 x 254 and is clamped
// by the width to 450 x 90.
TEST_F(PictureTest, SizeToImageAt300DpiClampedToThePage) {
    struct Case {
        int width;
        int height;
        DesignPoint box;
    };
    const Case cases[] = {
        {600, 300, {254, 127}},
        {3000, 3000, {270, 270}},
        {3000, 600, {450, 90}},
        {100, 100, {42, 42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CDrawMetaFile& picture = Picture(c.width, c.height);
        picture.SetCornerA(DesignPoint{10, 20});
        picture.SizeToImage();
        EXPECT_EQ(picture.CornerB().x - picture.CornerA().x, c.box.x);
        EXPECT_EQ(picture.CornerB().y - picture.CornerA().y, c.box.y);
    }
}

TEST_F(PictureTest, ResolutionBelow300DpiIsShownAndReported) {
    struct Case {
        double width;
        int dpi;
        bool reported;
    };
    // 300 pixels over 127 units is exactly 300 DPI and is not reported. Over 128 units it is 300 *
    // 127 / 128, about 297.7, shown as 297 and reported. A mirrored width of -127 gives -300 and
    // is also reported. Status field 2 shows the picture's resolution, then 300.
    const Case cases[] = {{127, 300, false}, {128, 297, true}, {-127, -300, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CDrawMetaFile& picture = Picture(300, 300);
        picture.SetName(QStringLiteral("logo"));
        picture.SetCornerB(DesignPoint{c.width, 127});
        card.DeselectAll();
        card.Select(&picture);
        picture.UpdateStatusBar();
        EXPECT_EQ(owner.status[2], QStringLiteral("%1 DPI, 300 DPI").arg(c.dpi));
        QString warnings;
        EXPECT_EQ(picture.CheckPrintQuality(warnings), c.reported ? 1 : 0);
        EXPECT_EQ(warnings, c.reported ? QStringLiteral("logo") + kLowResolution : QString());
    }
    // No image, or an empty box, is never reported.
    CDrawMetaFile none(&card);
    QString warnings;
    EXPECT_EQ(none.CheckPrintQuality(warnings), 0);
    CDrawMetaFile& flat = Picture(10, 10);
    flat.SetCornerB(DesignPoint{50, 0});
    EXPECT_EQ(flat.CheckPrintQuality(warnings), 0);
    EXPECT_TRUE(warnings.isEmpty());
}

// A grey PNG drawn into a 40 x 40 box comes out with equal red, green and blue. Their level is the
// grey value of the dark green it was made from. The point (50, 50) lies outside the box and stays
// white.
TEST_F(PictureTest, GreyPictureDrawsGrey) {
    CDrawMetaFile& picture = Picture(20, 20, PngKind::Grey);
    picture.SetCornerB(DesignPoint{40, 40});
    const QImage drawn = PictureOf(picture, 60, 60);
    const QColor shown = drawn.pixelColor(20, 20);
    EXPECT_EQ(shown.red(), shown.green());
    EXPECT_EQ(shown.green(), shown.blue());
    EXPECT_EQ(shown, QColor(qGray(QColor(Qt::darkGreen).rgb()), qGray(QColor(Qt::darkGreen).rgb()),
                            qGray(QColor(Qt::darkGreen).rgb())));
    EXPECT_TRUE(IsWhite(drawn, 50, 50));
}

// No list entry with id 7 exists here, so the object draws its placeholder frame and text.
TEST_F(PictureTest, PictureWithoutImageDrawsThePlaceholder) {
    CDrawMetaFile picture(&card);
    picture.imageId = 7;
    picture.SetCornerA(DesignPoint{10, 10});
    picture.SetCornerB(DesignPoint{100, 50});
    const QImage drawn = PictureOf(picture);
    // The frame outlines columns 10..99 and rows 10..49.
    EXPECT_TRUE(IsDark(drawn, 10, 30));
    EXPECT_TRUE(IsDark(drawn, 99, 30));
    EXPECT_TRUE(IsDark(drawn, 50, 10));
    EXPECT_TRUE(IsDark(drawn, 50, 49));
    EXPECT_TRUE(IsWhite(drawn, 100, 30));
    EXPECT_TRUE(IsWhite(drawn, 50, 50));
    EXPECT_TRUE(IsWhite(drawn, 98, 48));
    // "Invalid image" is written inside, from (15, 15).
    int dark = 0;
    for (int y = 15; y < 35; ++y) {
        for (int x = 15; x < 99; ++x) {
            dark += IsDark(drawn, x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 20);
    EXPECT_TRUE(IsWhite(drawn, 5, 5));
}

// The first 70 bytes of a PNG cannot be decoded, yet SetImageFromFile accepts the file. The bytes
// are written with the card and read back unchanged, with no DibSection, and the object still
// draws something dark at its left edge.
TEST_F(PictureTest, CorruptPngSurvivesSaveAndLoad) {
    const QByteArray corrupt = MakePng(30, 30, PngKind::Rgb, Qt::red).left(70);
    auto picture = std::make_unique<CDrawMetaFile>(&card);
    picture->SetAwaitingFirstPoint(false);
    ASSERT_TRUE(picture->SetImageFromFile(WriteFile(QStringLiteral("bad.png"), corrupt)));
    picture->SetCornerA(DesignPoint{0, 0});
    picture->SetCornerB(DesignPoint{40, 40});
    card.Add(std::move(picture));

    // The writer lives in its own scope, so it is destroyed before stream.Content() is read.
    CStreamClipboard stream;
    {
        CXMLWriter writer(stream);
        WriteCard(card, writer, CardDetail::Full, ObjectChoice::All, TextForm::Text);
    }
    RecordingOwner otherOwner;
    COrvikDoc loaded(&otherOwner);
    COrvikDoc::ObjectList objects;
    {
        CStreamClipboard input(stream.Content());
        CXMLReader reader(input);
        ReadCard(loaded, reader, true, false, objects);
    }
    ASSERT_EQ(objects.size(), 1u);
    auto& back = dynamic_cast<CDrawMetaFile&>(*objects.front());
    // The read object is tied to the loaded card before Image() is checked.
    back.SetDocument(&loaded);
    ASSERT_NE(back.Image(), nullptr);
    EXPECT_EQ(back.Image()->TypeName(), QStringLiteral("PNG"));
    EXPECT_EQ(back.Image()->Bytes(), corrupt);
    EXPECT_EQ(back.Image()->DibSection(), nullptr);
    EXPECT_EQ(back.Box(), DesignRect(0, 0, 40, 40));
    EXPECT_TRUE(IsDark(PictureOf(back), 0, 20));
}

// Written positions are the design units divided by 5, so the box corner (12.5, 30) appears as
// b='2.5,6'. On reading, the element's id is matched against load ids: the entry given load id 9
// is found from id='9', so the read object gets the original imageId back.
TEST_F(PictureTest, ElementCarriesTheImageIdThroughTheLoadMap) {
    CDrawMetaFile& picture = Picture(8, 8);
    picture.SetName(QStringLiteral("photo"));
    picture.SetCornerB(DesignPoint{12.5, 30});
    const QByteArray element = ElementBytes(picture);
    EXPECT_TRUE(
        element.contains(QStringLiteral("<METAFILE name='photo' a='0,0' b='2.5,6' id='%1'/>")
                             .arg(picture.imageId)
                             .toUtf8()))
        << element.constData();

    // The file's id 9 names the entry that took load id 9.
    card.options.metaFiles.Get(picture.imageId).loadId = 9;
    CDrawMetaFile read(&card);
    QByteArray renumbered = element;
    renumbered.replace(QStringLiteral(" id='%1'").arg(picture.imageId).toUtf8(), " id='9'");
    EXPECT_EQ(ReadFirstElement(read, renumbered), QStringLiteral("METAFILE"));
    EXPECT_EQ(read.imageId, picture.imageId);
    EXPECT_EQ(read.Box(), picture.Box());
    EXPECT_EQ(read.Name(), QStringLiteral("photo"));
}

// 100 clones all point at the same CImage and the same byte buffer. The list of meta files does
// not grow with them; its count stays 2.
TEST_F(PictureTest, CopiesShareOnePictureAndItsBytes) {
    CDrawMetaFile& picture = Picture(200, 100);
    const CImage* image = picture.Image();
    ASSERT_NE(image, nullptr);
    std::vector<std::unique_ptr<CDrawingObject>> copies;
    for (int i = 0; i < 100; ++i) {
        copies.push_back(picture.Clone());
        copies.back()->Shift(1, 0);
    }
    EXPECT_EQ(card.options.metaFiles.Count(), 2);
    for (const auto& copy : copies) {
        const auto& shown = dynamic_cast<const CDrawMetaFile&>(*copy);
        EXPECT_EQ(shown.Image(), image);
        EXPECT_EQ(shown.Image()->Bytes().constData(), image->Bytes().constData());
    }
    // The list entry and its picture hold one copy of the bytes between them.
    const ListOfMetaFiles& entry = card.options.metaFiles.Get(picture.imageId);
    EXPECT_EQ(entry.bytes.constData(), image->Bytes().constData());
}

// A 3 x 2 bitmap is stored as a PNG of that pixel size.
TEST_F(PictureTest, PastedBitmapAndMetafile) {
    DibSection bitmap(3, 2);
    bitmap.Image().fill(QColor(0, 0, 255));
    CDrawMetaFile fromBitmap(&card);
    ASSERT_TRUE(fromBitmap.SetImageFromBitmap(bitmap));
    ASSERT_NE(fromBitmap.Image(), nullptr);
    EXPECT_EQ(fromBitmap.Image()->TypeName(), QStringLiteral("PNG"));
    EXPECT_EQ(fromBitmap.Image()->PixelSize(), QSize(3, 2));

    // A metafile header with a frame twice as wide as high.
    QByteArray header(88, '\0');
    // Record type 1 and record size 88 come first, the frame's right and bottom at offsets 32 and
    // 36, and the signature word at 40. The frame is in hundredths of a millimetre, so 4000 x 2000
    // is 40 x 20 mm, which the object sizes to about 200 units wide.
    qToLittleEndian<quint32>(1, header.data());
    qToLittleEndian<quint32>(88, header.data() + 4);
    qToLittleEndian<qint32>(4000, header.data() + 32);
    qToLittleEndian<qint32>(2000, header.data() + 36);
    qToLittleEndian<quint32>(0x464D4520, header.data() + 40);
    CDrawMetaFile fromMetafile(&card);
    fromMetafile.SetImageFromMetafile(EnhancedMetafile(header));
    ASSERT_NE(fromMetafile.Image(), nullptr);
    EXPECT_EQ(fromMetafile.Image()->TypeName(), QStringLiteral("METAFILE"));
    EXPECT_EQ(fromMetafile.Image()->Bytes(), header);
    EXPECT_EQ(fromMetafile.Image()->PixelSize(), QSize(100, 100));
    EXPECT_NEAR(fromMetafile.CornerB().x - fromMetafile.CornerA().x, 200, 1);
    // Counted as 100 x 100 pixels, a metafile over 42 units is reported.
    fromMetafile.SetCornerB(DesignPoint{30 + 43, 30 + 42});
    QString warnings;
    EXPECT_EQ(fromMetafile.CheckPrintQuality(warnings), 1);
}

// ListOfMetaFiles builds its image through ProcessHooks::imageMaker. While the ScopedHook holds
// that hook at nullptr, a new entry keeps only its bytes and has no image.
TEST_F(PictureTest, ImageListMakesPicturesThroughTheInstalledMaker) {
    const QByteArray png = MakePng(4, 4, PngKind::Rgb, Qt::red);
    const ListOfMetaFiles entry(QStringLiteral("PNG"), png);
    ASSERT_NE(entry.image, nullptr);
    EXPECT_EQ(entry.image->PixelSize(), QSize(4, 4));
    const ScopedHook<ImageMaker> withoutMaker(&ProcessHooks::imageMaker, nullptr);
    const ListOfMetaFiles bare(QStringLiteral("PNG"), png);
    EXPECT_EQ(bare.image, nullptr);
    EXPECT_EQ(bare.bytes, png);
}

TEST_F(PictureTest, MetafileFillsTheNormalisedBoxUnmirrored) {
    // Header (one pixel a millimetre, frame 100 x 100 pixels), a black brush,
    // a rectangle over the left half, and the end.
    const std::vector<quint32> words = {
        // clang-format off
        1, 88, 0, 0, 99, 99, 0, 0, 10000, 10000, 0x464D4520, 0x10000, 0, 0, 16, 0, 0, 0,
        1000, 1000, 1000, 1000,
        39, 24, 1, 0, 0, 0,
        37, 12, 1,
        37, 12, 0x80000008,
        43, 24, 0, 0, 50, 100,
        14, 20, 0, 0, 20,
        // clang-format on
    };
    QByteArray bytes;
    // Each word is appended as 4 little-endian bytes.
    for (const quint32 word : words) {
        char raw[4];
        qToLittleEndian(word, raw);
        bytes.append(raw, 4);
    }
    auto picture = std::make_unique<CDrawMetaFile>(&card);
    ASSERT_TRUE(picture->SetImageFromFile(WriteFile(QStringLiteral("left.EMF"), bytes)));
    CDrawMetaFile& placed = dynamic_cast<CDrawMetaFile&>(*card.Add(std::move(picture)));
    // With CornerA and CornerB swapped in x, the left half is still dark and the right half white.
    // The box is normalised before playing, so the image is not mirrored.
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        placed.SetCornerA(DesignPoint{reversed ? 100.0 : 0.0, 0});
        placed.SetCornerB(DesignPoint{reversed ? 0.0 : 100.0, 60});
        const QImage drawn = PictureOf(placed);
        EXPECT_TRUE(IsDark(drawn, 25, 30));
        EXPECT_TRUE(IsWhite(drawn, 75, 30));
    }
    // A metafile that cannot be played shows the placeholder.
    auto broken = std::make_unique<CDrawMetaFile>(&card);
    ASSERT_TRUE(broken->SetImageFromFile(
        WriteFile(QStringLiteral("broken.emf"), bytes.left(40) + QByteArray(60, 'x'))));
    broken->SetCornerA(DesignPoint{0, 0});
    broken->SetCornerB(DesignPoint{100, 60});
    const QImage drawn = PictureOf(*broken);
    EXPECT_TRUE(IsDark(drawn, 0, 30));
    EXPECT_TRUE(IsWhite(drawn, 95, 55));
}
