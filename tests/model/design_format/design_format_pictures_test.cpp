#include "design_format_fixture.h"

#include "base/graphics/dib_section.h"
#include "model/document/list_of_meta_files.h"
#include "support/object_picture.h"

#include <QBuffer>
#include <QImage>

namespace {

// An 8 x 6 PNG of one colour.
QByteArray PlainPng(Qt::GlobalColor colour) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A card with one picture placed on it whose BASE64 block holds `block`.
QByteArray DesignWithPicture(const QByteArray& size, const QByteArray& block) {
    return "<Corvessa><IMAGE id='5' type='PNG'><BASE64 size='" + size + "'>" + block +
           "</BASE64></IMAGE><METAFILE name='' a='1,1' b='9,9' id='5'/></Corvessa>";
}

const ListOfMetaFiles& PictureOf(COrvikMultiDoc& design) {
    const CardOptions& options = design.Cards().front()->options;
    return options.metaFiles.Get(options.metaFiles.FindLoadId(5));
}

// What most encoders write: lines of 76 characters, or groups padded with
// white space. Both decode as the block in one piece does.
TEST_F(DesignFormatTest, WrappedAndSpacePaddedBase64PicturesReadAndDraw) {
    const QByteArray png = PlainPng(Qt::red);
    const QByteArray plain = png.toBase64();
    QByteArray wrapped;
    for (qsizetype at = 0; at < plain.size(); at += 76) {
        wrapped += "\r\n" + plain.mid(at, 76);
    }
    wrapped += "\r\n";
    QByteArray padded = "  ";
    for (qsizetype at = 0; at < plain.size(); at += 4) {
        padded += plain.mid(at, 4) + (at % 32 == 0 ? "\t " : " ");
    }
    const QByteArray size = QByteArray::number(png.size());
    for (const QByteArray& block : {wrapped, padded}) {
        SCOPED_TRACE(block.left(40).toStdString());
        COrvikMultiDoc design;
        ASSERT_TRUE(Load(design, DesignWithPicture(size, block)));
        const ListOfMetaFiles& picture = PictureOf(design);
        EXPECT_EQ(picture.bytes, png);
        EXPECT_FALSE(picture.undecoded);
        ASSERT_NE(picture.image, nullptr);
        EXPECT_EQ(picture.image->PixelSize(), QSize(8, 6));
        const std::unique_ptr<DibSection> drawn = picture.image->RenderToBitmap(8, 6);
        EXPECT_EQ(drawn->Image().pixelColor(4, 3), QColor(Qt::red));
        EXPECT_TRUE(messages.empty());
        // Saved again, the block is written in one piece.
        EXPECT_TRUE(Save(design).contains("<BASE64 size='" + size + "'>" + plain + "</BASE64>"));
    }
}

// Designs read from the same picture bytes share one picture, decoded once,
// and still write those bytes; the picture goes with the last design that
// holds it.
TEST_F(DesignFormatTest, DesignsHoldingTheSamePictureShareOneDecodedCopy) {
    const QByteArray png = PlainPng(Qt::red);
    const QByteArray xml = DesignWithPicture(QByteArray::number(png.size()), png.toBase64());
    std::weak_ptr<const CImage> shown;
    {
        COrvikMultiDoc first;
        COrvikMultiDoc second;
        ASSERT_TRUE(Load(first, xml));
        ASSERT_TRUE(Load(second, xml));
        const ListOfMetaFiles& one = PictureOf(first);
        const ListOfMetaFiles& other = PictureOf(second);
        ASSERT_NE(one.image, nullptr);
        EXPECT_EQ(one.image, other.image);
        EXPECT_EQ(one.bytes.constData(), other.bytes.constData());
        ASSERT_NE(one.image->DibSection(), nullptr);
        EXPECT_EQ(Save(first), Save(second));
        EXPECT_TRUE(Save(first).contains(png.toBase64()));

        // Other bytes are another picture.
        const QByteArray bluePng = PlainPng(Qt::blue);
        COrvikMultiDoc third;
        ASSERT_TRUE(
            Load(third, DesignWithPicture(QByteArray::number(bluePng.size()), bluePng.toBase64())));
        EXPECT_NE(PictureOf(third).image, one.image);
        shown = one.image;
    }
    EXPECT_TRUE(shown.expired());
}

// A block that does not decode even without its white space is no empty
// picture: it says so, shows the placeholder and is written back as read.
TEST_F(DesignFormatTest, UndecodableBase64IsReportedAndKept) {
    const QByteArray block = "iVBORw0KGgo*AAAA NSUhEUgAAAAg";
    COrvikMultiDoc design;
    ASSERT_TRUE(Load(design, DesignWithPicture("40", block)));
    const ListOfMetaFiles& picture = PictureOf(design);
    EXPECT_TRUE(picture.undecoded);
    EXPECT_TRUE(picture.bytes.isEmpty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().second, MessageIcon::Warning);
    EXPECT_EQ(picture.image, nullptr);
    // The placed picture, from (5, 5) to (45, 45) at one pixel a unit, draws
    // the placeholder's black frame.
    const QImage drawn = PictureOf(*design.Cards().front()->Objects().front(), 60, 60);
    EXPECT_TRUE(IsDark(drawn, 5, 30));
    EXPECT_TRUE(IsDark(drawn, 44, 30));
    EXPECT_TRUE(IsWhite(drawn, 25, 40));
    EXPECT_TRUE(IsWhite(drawn, 50, 30));

    const QByteArray saved = Save(design);
    EXPECT_TRUE(saved.contains("<BASE64 size='40'>" + block + "</BASE64>"));
    EXPECT_FALSE(saved.contains("<BASE64 size='0'"));
    COrvikMultiDoc again;
    ASSERT_TRUE(Load(again, saved));
    EXPECT_EQ(Save(again), saved);
}

} // namespace
