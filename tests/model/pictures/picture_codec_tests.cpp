/*
 * Exercises the PNG and JPEG decoders and the PNG encoder directly, and how CImagePNG and
 * CImageJpeg hold and draw what they decode. Input files come from MakePng, MakeJpeg and
 * MakeCmykJpeg. Results are read back through FirstPixel, which takes the top-left pixel of a
 * decoded DibSection. Near then compares them with a tolerance per channel, to allow for lossy
 * coding and rounding. Encoded runs EncodePng into a memory buffer, so its output can be decoded
 * again or inspected byte by byte. Bad or oversized input must come back as null or empty.
 */
#include "support/picture_files.h"

#include "base/colour/colour_service.h"
#include "base/graphics/device_context.h"
#include "model/pictures/image_jpeg.h"
#include "model/pictures/image_png.h"
#include "model/pictures/jpeg_codec.h"
#include "model/pictures/png_codec.h"
#include "model/pictures/png_quantiser.h"

#include <QBuffer>
#include <QColor>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Blue, green, red of the image's top-left pixel as a colour.
QColor FirstPixel(const DibSection& image) {
    // TopDownRow(0) is the top row whatever the storage order, with blue first, so the bytes are
    // reversed into red, green, blue.
    const std::uint8_t* bgr = image.TopDownRow(0);
    return QColor(bgr[2], bgr[1], bgr[0]);
}

// True when each of red, green and blue differs by at most tolerance; alpha is not compared.
bool Near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

DibSection Filled(int width, int height, QColor colour) {
    DibSection image(width, height);
    image.Image().fill(colour);
    return image;
}

// EncodePng's success is checked here, so a failure is reported in the calling test while the
// bytes are still returned.
QByteArray Encoded(const DibSection& image, bool quantise) {
    QByteArray bytes;
    QBuffer output(&bytes);
    output.open(QIODevice::WriteOnly);
    EXPECT_TRUE(EncodePng(image, quantise, output));
    return bytes;
}

const QColor kBrick(200, 100, 50);

} // namespace

TEST(PngDecoding, EveryFormBecomesTwentyFourBitColour) {
    // A grey PNG made from the brick colour should show the brick's qGray value in all three
    // channels.
    const QColor grey(qGray(kBrick.rgb()), qGray(kBrick.rgb()), qGray(kBrick.rgb()));
    struct Case {
        const char* name;
        PngKind kind;
        QColor expected;
    };
    const Case cases[] = {
        {"rgb", PngKind::Rgb, kBrick},
        {"grey shows grey", PngKind::Grey, grey},
        {"grey with alpha", PngKind::GreyAlpha, grey},
        {"colour rows unmixed, alpha kept apart", PngKind::RgbAlpha, kBrick},
        {"palette", PngKind::Palette, kBrick},
        {"16 bits", PngKind::Rgb16, kBrick},
        {"interlaced", PngKind::Interlaced, kBrick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<DibSection> image = DecodePng(MakePng(7, 5, c.kind, kBrick));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Width(), 7);
        EXPECT_EQ(image->Height(), 5);
        // A tolerance of 1 leaves room for rounding on the way to 24-bit colour.
        EXPECT_TRUE(Near(FirstPixel(*image), c.expected, 1)) << FirstPixel(*image).name().data();
    }
}

TEST(JpegDecoding, ColourGreyAndCmyk) {
    const std::optional<DecodedJpeg> colour = DecodeJpeg(MakeJpeg(16, 16, kBrick, false));
    ASSERT_TRUE(colour);
    // JPEG is lossy, so each channel may drift by up to 6; an RGB file gives no CMYK copy.
    EXPECT_TRUE(Near(FirstPixel(*colour->image), kBrick, 6));
    EXPECT_TRUE(colour->cmyk.empty());

    const std::optional<DecodedJpeg> grey = DecodeJpeg(MakeJpeg(16, 16, kBrick, true));
    ASSERT_TRUE(grey);
    const QColor shown = FirstPixel(*grey->image);
    EXPECT_EQ(shown.red(), shown.green());
    EXPECT_EQ(shown.green(), shown.blue());
    // A grey JPEG gives three equal channels within 3 of the brick's grey.
    EXPECT_NEAR(shown.red(), qGray(kBrick.rgb()), 3);

    // Full cyan: through the profile it shows a cyan, not the naive reading
    // of the inverted samples.
    const std::optional<DecodedJpeg> cmyk = DecodeJpeg(MakeCmykJpeg(16, 8, 255, 0, 0, 0));
    ASSERT_TRUE(cmyk);
    const ColourService* colours = ColourService::Instance();
    ASSERT_NE(colours, nullptr);
    ScreenColour expected;
    // The expected colour is what the colour service makes of full cyan ink, so the check follows
    // whatever profile that service uses.
    ASSERT_TRUE(colours->CmykToRgb(CmykColour(255), expected));
    const QColor cyan = FirstPixel(*cmyk->image);
    EXPECT_TRUE(Near(cyan, QColor(RedOf(expected), GreenOf(expected), BlueOf(expected)), 6))
        << cyan.name().data();
    // Whatever the profile, a real cyan has little red and much blue.
    EXPECT_LT(cyan.red(), 100);
    EXPECT_GT(cyan.blue(), 150);
    // The CMYK copy: 4 bytes a pixel, the inks as they are meant.
    ASSERT_EQ(cmyk->cmyk.size(), 16u * 8u * 4u);
    // The first pixel's inks, in the order the file was made with (255, 0, 0, 0); the third byte
    // is not checked.
    EXPECT_NEAR(cmyk->cmyk[0], 255, 3);
    EXPECT_NEAR(cmyk->cmyk[1], 0, 3);
    EXPECT_NEAR(cmyk->cmyk[3], 0, 3);
}

TEST(JpegDecoding, ImageKeepsTheCmykCopyAndItsResolution) {
    CImageJpeg image;
    // Full magenta, so byte 1 of the kept copy should be near 255.
    image.SetData(MakeCmykJpeg(4, 4, 0, 255, 0, 0));
    ASSERT_NE(image.CmykPixels(), nullptr);
    EXPECT_NEAR((*image.CmykPixels())[1], 255, 3);
    // libjpeg writes density 1:1 without unit: 72 DPI a step.
    EXPECT_EQ(image.DibSection()->PixelsPerMetreX(), static_cast<int>(7200 / 2.54));

    CImageJpeg plain;
    plain.SetData(MakeJpeg(4, 4, kBrick, false));
    // An RGB JPEG keeps no CMYK copy at all.
    EXPECT_EQ(plain.CmykPixels(), nullptr);
}

TEST(PictureDecoding, BadDataAndBombsAreUndecodable) {
    const QByteArray png = MakePng(8, 8, PngKind::Rgb, kBrick);
    const QByteArray jpeg = MakeJpeg(8, 8, kBrick, false);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool isPng;
    };
    // 20000 × 20000 is 400 million pixels, 2^31 − 1 by 1 puts the width at the top of the signed
    // range, and 60000 × 60000 is 3.6 billion; each must give no image.
    const Case cases[] = {
        {"png cut short", png.left(png.size() / 2), true},
        {"png garbage", QByteArray(100, '\x55'), true},
        {"png claiming 20000 x 20000", WithPngSize(png, 20000, 20000), true},
        {"png claiming 2^31 x 1", WithPngSize(png, 0x7FFFFFFF, 1), true},
        {"jpeg garbage", QByteArray(100, '\x55'), false},
        {"jpeg claiming 60000 x 60000", WithJpegSize(jpeg, 60000, 60000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.isPng) {
            EXPECT_EQ(DecodePng(c.bytes), nullptr);
        } else {
            EXPECT_FALSE(DecodeJpeg(c.bytes));
        }
    }
    // A JPEG that runs out is finished as if its end had come.
    EXPECT_TRUE(DecodeJpeg(jpeg.left(jpeg.size() - 4)));
}

TEST(PictureDecoding, CorruptPictureShowsThePlaceholderAndKeepsItsBytes) {
    // The first 60 bytes of a valid PNG are too few to decode.
    const QByteArray corrupt = MakePng(8, 8, PngKind::Rgb, kBrick).left(60);
    CImagePNG image;
    image.SetData(corrupt);
    EXPECT_EQ(image.DibSection(), nullptr);
    // With nothing decoded, the picture reports a 100 × 100 placeholder size and still holds the
    // broken bytes.
    EXPECT_EQ(image.PixelSize(), QSize(100, 100));
    EXPECT_EQ(image.Bytes(), corrupt);

    QImage target(60, 40, QImage::Format_RGB32);
    target.fill(Qt::red);
    {
        DeviceContext device(target);
        image.DrawInto(device, 0, 0, 60, 40, 0);
    }
    // Drawn at 60 × 40 over red, the placeholder is black at the middle of the left edge and of
    // the top edge, and white near the bottom-right corner.
    EXPECT_EQ(target.pixel(0, 20), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(30, 0), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(55, 35), qRgb(255, 255, 255));
}

TEST(PictureDecoding, BitmapIsStretchedAndMirroredByReversedCorners) {
    DibSection halves(2, 1);
    halves.Image().setPixelColor(0, 0, Qt::red);
    halves.Image().setPixelColor(1, 0, Qt::blue);
    CImagePNG image;
    // Unquantised, so red and blue come back exactly.
    image.SetData(Encoded(halves, false));
    struct Case {
        int left;
        int right;
        QColor leftColour;
    };
    // Drawing from 0 to 40 puts the red half on the left; giving 40 to 0 mirrors it so blue lands
    // there. (5, 5) lies in the left half of the 40-wide target.
    for (const Case& c : {Case{0, 40, Qt::red}, Case{40, 0, Qt::blue}}) {
        QImage target(40, 10, QImage::Format_RGB32);
        target.fill(Qt::white);
        {
            DeviceContext device(target);
            image.DrawInto(device, c.left, 0, c.right, 10, 0);
        }
        EXPECT_EQ(target.pixelColor(5, 5), c.leftColour);
    }
}

TEST(PngEncoding, FewColoursGetExactPaletteEntries) {
    DibSection image(3, 1);
    image.Image().setPixelColor(0, 0, kBrick);
    image.Image().setPixelColor(1, 0, QColor(0, 0, 0));
    image.Image().setPixelColor(2, 0, QColor(255, 255, 255));
    const std::optional<QuantisedImage> quantised = QuantiseMedianCut(image);
    ASSERT_TRUE(quantised);
    // Three distinct colours use three entries; the rest of the palette stays zero, as entry 3
    // shows.
    EXPECT_EQ(quantised->coloursUsed, 3);
    // (200, 100, 50) in 5 bits is (25, 12, 6); times 8 gives 200, 96, 48, and
    // 200 has bit 3 set, so it becomes 207.
    const PaletteColour brick = quantised->palette[quantised->indexes[0]];
    EXPECT_EQ(brick, (PaletteColour{207, 96, 48}));
    EXPECT_EQ(quantised->palette[quantised->indexes[1]], (PaletteColour{0, 0, 0}));
    EXPECT_EQ(quantised->palette[quantised->indexes[2]], (PaletteColour{255, 255, 255}));
    EXPECT_EQ(quantised->palette[3], (PaletteColour{0, 0, 0}));
}

TEST(PngEncoding, ManyColoursAreCutTo256Boxes) {
    // 4096 distinct bins: a ramp over red and green with a blue step.
    DibSection image(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Red steps by 4 with x and green by 4 with y, both from 0 to 252, while blue
            // alternates 0 and 200 like a checkerboard.
            image.Image().setPixelColor(x, y, QColor(x * 4, y * 4, (x + y) % 2 * 200));
        }
    }
    const std::optional<QuantisedImage> quantised = QuantiseMedianCut(image);
    ASSERT_TRUE(quantised);
    // There are more colours than entries, so all 256 are used.
    EXPECT_EQ(quantised->coloursUsed, 256);
    // Every pixel's entry is near its colour.
    int far = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const PaletteColour entry =
                quantised->palette[quantised->indexes[static_cast<std::size_t>(y * 64 + x)]];
            const QColor pixel = image.Image().pixelColor(x, y);
            // 48 is the largest quantising error allowed in any channel; each pixel beyond it
            // counts as far.
            far += Near(pixel, QColor(entry.red, entry.green, entry.blue), 48) ? 0 : 1;
        }
    }
    EXPECT_EQ(far, 0);
}

TEST(PngEncoding, QuantisedUpTo2000PixelsAndRgbBeyond) {
    struct Case {
        int width;
        bool quantise;
        int colourType; // as stored in the PNG header
    };
    // A width of 2000 by 2 rows (4000 pixels) is still stored with a palette (type 3); a width of
    // 2001 is stored as RGB (type 2), as is any picture with quantising off.
    const Case cases[] = {{2000, true, 3}, {2001, true, 2}, {20, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const QByteArray png = Encoded(Filled(c.width, 2, kBrick), c.quantise);
        // Byte 25 is the colour type in the header, after 8 signature bytes, 4 of length, 4 of
        // chunk name, 4 of width, 4 of height and 1 of bit depth.
        EXPECT_EQ(png[25], c.colourType);
        const std::unique_ptr<DibSection> back = DecodePng(png);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Width(), c.width);
        EXPECT_TRUE(Near(FirstPixel(*back),
                         c.quantise && c.width <= 2000 ? QColor(207, 96, 48) : kBrick, 0));
    }
}
