// JPEG files as cameras and print shops bring them, written by Pillow,
// jpegtran and ImageMagick (data/make-fixtures.sh): photos whose EXIF
// orientation says they are turned, and CMYK JPEGs with and without an ICC
// profile of their own.
#include "picture_fixtures.h"

#include "base/colour/colour_transform.h"
#include "model/pictures/create_image.h"
#include "model/pictures/jpeg_codec.h"
#include "model/pictures/jpeg_orientation.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <lcms2.h>

#include <cstdlib>
#include <optional>

namespace {

const DibSection& Decoded(const std::optional<DecodedJpeg>& jpeg) {
    EXPECT_TRUE(jpeg && jpeg->image);
    return *jpeg->image;
}

// Every decoded pixel the same.
void ExpectSamePixels(const DibSection& a, const DibSection& b) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            ASSERT_EQ(a.Image().pixel(x, y), b.Image().pixel(x, y)) << x << ", " << y;
        }
    }
}

bool Near(QColor colour, QColor wanted) {
    return std::abs(colour.red() - wanted.red()) < 40 &&
           std::abs(colour.green() - wanted.green()) < 40 &&
           std::abs(colour.blue() - wanted.blue()) < 40;
}

} // namespace

TEST(TurnedPhotos, ImportTurnsThemUprightLikeJpegtranAndResetsTheOrientation) {
    struct Case {
        const char* file;
        int orientation;
        const char* turnedByJpegtran;
        QSize upright;
    };
    const Case cases[] = {
        {"photo-orientation-6.jpg", 6, "photo-orientation-6-jpegtran.jpg", QSize(16, 32)},
        // 30 x 20 pixels in 16-pixel blocks: the partial blocks that the turn
        // would move are dropped, as jpegtran -trim drops them.
        {"photo-orientation-8-partial-blocks.jpg", 8,
         "photo-orientation-8-partial-blocks-jpegtran.jpg", QSize(20, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray file = PictureFixture(QString::fromLatin1(c.file));
        ASSERT_EQ(JpegOrientation(file), c.orientation);
        const std::unique_ptr<CImage> image =
            CreateImageFromFile(PictureFixturePath(QString::fromLatin1(c.file)));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->TypeName(), QStringLiteral("JPEG"));
        EXPECT_EQ(JpegOrientation(image->Bytes()), 1);
        EXPECT_EQ(image->PixelSize(), c.upright);
        // The stored bytes decode to exactly what jpegtran's lossless turn
        // of the same file decodes to.
        ExpectSamePixels(
            Decoded(DecodeJpeg(image->Bytes())),
            Decoded(DecodeJpeg(PictureFixture(QString::fromLatin1(c.turnedByJpegtran)))));
    }
}

TEST(TurnedPhotos, UprightSceneHasItsQuadrantsInPlace) {
    const std::unique_ptr<CImage> image =
        CreateImageFromFile(PictureFixturePath(QStringLiteral("photo-orientation-6.jpg")));
    ASSERT_NE(image, nullptr);
    const QImage& upright = image->DibSection()->Image();
    EXPECT_TRUE(Near(upright.pixelColor(3, 6), QColor(220, 20, 20))) << "red top left";
    EXPECT_TRUE(Near(upright.pixelColor(12, 6), QColor(20, 200, 40))) << "green top right";
    EXPECT_TRUE(Near(upright.pixelColor(3, 26), QColor(30, 40, 210))) << "blue bottom left";
    EXPECT_TRUE(Near(upright.pixelColor(12, 26), QColor(240, 220, 30))) << "yellow bottom right";
}

TEST(TurnedPhotos, PicturesFromDesignsAndUprightFilesKeepTheirBytes) {
    const QByteArray turned = PictureFixture(QStringLiteral("photo-orientation-6.jpg"));
    const std::unique_ptr<CImage> fromDesign = MakePictureOfType(QStringLiteral("JPEG"));
    fromDesign->SetData(turned);
    EXPECT_EQ(fromDesign->Bytes(), turned);
    EXPECT_EQ(fromDesign->PixelSize(), QSize(32, 16));

    const std::unique_ptr<CImage> upright =
        CreateImageFromFile(PictureFixturePath(QStringLiteral("cmyk-no-profile.jpg")));
    ASSERT_NE(upright, nullptr);
    EXPECT_EQ(upright->Bytes(), PictureFixture(QStringLiteral("cmyk-no-profile.jpg")));
}

TEST(TurnedPhotos, OrientationsThatNeedNoTurnOrMakeNoSenseLeaveTheBytes) {
    QByteArray file = PictureFixture(QStringLiteral("photo-orientation-6.jpg"));
    const qsizetype exif = file.indexOf(QByteArray("Exif\0\0", 6));
    ASSERT_GT(exif, 0);
    // Pillow writes the TIFF block big-endian with the orientation as the
    // first entry of the first directory.
    const qsizetype tiff = exif + 6;
    ASSERT_EQ(file.mid(tiff, 2), QByteArray("MM"));
    const qsizetype entry = tiff + qFromBigEndian<quint32>(file.constData() + tiff + 4) + 2;
    ASSERT_EQ(qFromBigEndian<quint16>(file.constData() + entry), 0x0112);
    for (const quint16 value : {quint16{1}, quint16{0}, quint16{9}}) {
        SCOPED_TRACE(value);
        QByteArray changed = file;
        qToBigEndian<quint16>(value, changed.data() + entry + 8);
        EXPECT_EQ(JpegOrientation(changed), 1);
        EXPECT_EQ(UprightJpeg(changed), changed);
    }
    // An EXIF block whose directory lies beyond it.
    QByteArray lying = file;
    qToBigEndian<quint32>(0xFFFFFF00, lying.data() + tiff + 4);
    EXPECT_EQ(JpegOrientation(lying), 1);
    EXPECT_EQ(UprightJpeg(lying), lying);
}

TEST(CmykProfiles, EmbeddedProfileServesTheScreenAndTheInksStayTheSame) {
    const std::optional<DecodedJpeg> own =
        DecodeJpeg(PictureFixture(QStringLiteral("cmyk-swapped-profile.jpg")));
    const std::optional<DecodedJpeg> builtIn =
        DecodeJpeg(PictureFixture(QStringLiteral("cmyk-no-profile.jpg")));
    ASSERT_TRUE(own && builtIn);
    ASSERT_EQ(own->cmyk.size(), 8u * 4u * 4u);
    EXPECT_EQ(own->cmyk, builtIn->cmyk);

    // What the file's own profile shows, through Little CMS directly.
    const cmsHPROFILE swapped = cmsOpenProfileFromFile(
        PictureFixturePath(QStringLiteral("swapped.icc")).toLocal8Bit().constData(), "r");
    const cmsHPROFILE screen = cmsOpenProfileFromFile(
        (QStringLiteral(CORVESSA_TEST_PROFILE_DIR "/") + QLatin1String(kRgbProfileName))
            .toLocal8Bit()
            .constData(),
        "r");
    ASSERT_NE(swapped, nullptr);
    ASSERT_NE(screen, nullptr);
    const ColourTransform transform(cmsCreateTransform(swapped, TYPE_CMYK_8, screen, TYPE_RGB_8,
                                                       INTENT_RELATIVE_COLORIMETRIC, 0));
    cmsCloseProfile(swapped);
    cmsCloseProfile(screen);
    ASSERT_TRUE(transform);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t* inks = own->cmyk.data() + ((3 - y) * 8 + x) * 4;
            std::uint8_t rgb[3] = {};
            cmsDoTransform(transform.get(), inks, rgb, 1);
            EXPECT_EQ(own->image->Image().pixelColor(x, y), QColor(rgb[0], rgb[1], rgb[2]))
                << x << ", " << y;
        }
    }
    // pal(1) is a blue made mostly of cyan ink: the swapped profile shows
    // the cyan as magenta, the built-in one as cyan.
    const QColor swappedBlue = own->image->Image().pixelColor(1, 0);
    const QColor plainBlue = builtIn->image->Image().pixelColor(1, 0);
    EXPECT_GT(swappedBlue.red(), swappedBlue.green() + 40);
    EXPECT_GT(plainBlue.green(), plainBlue.red() + 20);
}
