// PNG files of every colour type and bit depth, with and without
// transparency, written by Pillow and ImageMagick (data/make-fixtures.sh),
// drawn 1:1 over cyan.
#include "picture_fixtures.h"

#include "base/graphics/device_context.h"
#include "base/graphics/dib_section.h"
#include "model/pictures/create_image.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Which colour type a file uses, and so which formula ExpectedPixel applies.
enum class Pattern { Palette, Grey, Rgb, GreyAlpha, RgbAlpha };
// Palette: none, entry 0, or every even entry with entry 1 half.
// Grey and colour: none, or the value of pixel 0 through the chunk.
enum class Transparent { None, One, Many };

// One fixture file: its name, colour type, bits per sample and kind of transparency.
struct PngCase {
    const char* file;
    Pattern pattern;
    int bits;
    Transparent transparent;
};

// The colour and alpha a pixel should have; alpha defaults to fully opaque.
struct Expected {
    QColor colour;
    int alpha = 255;
};

// Derives pixel i's expected colour and alpha. entries is 2^bits capped at 256, the number of
// palette entries or grey levels; it is used only below 8 bits and for palettes.
Expected ExpectedPixel(const PngCase& c, int i) {
    const int entries = 1 << std::min(c.bits, 8);
    switch (c.pattern) {
    case Pattern::Palette: {
        // Pixels cycle through the palette: with 2 bits there are 4 entries, so pixel 6 uses entry
        // 2.
        const int k = i % entries;
        int alpha = 255;
        if (c.transparent == Transparent::One && k == 0) {
            alpha = 0;
        } else if (c.transparent == Transparent::Many) {
            // Many: even entries are fully transparent, entry 1 is half transparent, the other odd
            // entries are opaque.
            alpha = k % 2 == 0 ? 0 : (k == 1 ? 128 : 255);
        }
        return {FixtureColour(k), alpha};
    }
    case Pattern::Grey: {
        // Below 8 bits the levels spread evenly over 0 to 255: with 2 bits the step is 255 / 3 =
        // 85, so pixel 6 is level 2, grey 170. From 8 bits on, pixel p is p × 8 + 4, so pixel 31
        // is 252.
        const auto grey = [&](int p) {
            return c.bits < 8 ? (p % entries) * (255 / (entries - 1)) : p * 8 + 4;
        };
        const int g = grey(i);
        // The transparent grey is pixel 0's, so every pixel sharing it is transparent too; with 1
        // bit grey(0) is 0, and every even pixel vanishes.
        return {QColor(g, g, g), c.transparent == Transparent::One && g == grey(0) ? 0 : 255};
    }
    case Pattern::Rgb:
        // Only pixel 0 carries the transparent colour.
        return {FixtureColour(i), c.transparent == Transparent::One && i == 0 ? 0 : 255};
    case Pattern::GreyAlpha:
        return {QColor(i * 8 + 4, i * 8 + 4, i * 8 + 4), FixtureAlpha(i)};
    case Pattern::RgbAlpha:
        return {FixtureColour(i), FixtureAlpha(i)};
    }
    // Reached only with a value outside the enumeration.
    return {};
}

// Every file is 8 × 4 pixels; together they cover palettes of 1 to 8 bits, grey of 1 to 16, and
// RGB, grey with alpha and RGBA at 8 and 16 bits.
const PngCase kPngCases[] = {
    {"palette-1.png", Pattern::Palette, 1, Transparent::None},
    {"palette-1-one-transparent.png", Pattern::Palette, 1, Transparent::One},
    {"palette-1-many-transparent.png", Pattern::Palette, 1, Transparent::Many},
    {"palette-2.png", Pattern::Palette, 2, Transparent::None},
    {"palette-2-one-transparent.png", Pattern::Palette, 2, Transparent::One},
    {"palette-2-many-transparent.png", Pattern::Palette, 2, Transparent::Many},
    {"palette-4.png", Pattern::Palette, 4, Transparent::None},
    {"palette-4-one-transparent.png", Pattern::Palette, 4, Transparent::One},
    {"palette-4-many-transparent.png", Pattern::Palette, 4, Transparent::Many},
    {"palette-8.png", Pattern::Palette, 8, Transparent::None},
    {"palette-8-one-transparent.png", Pattern::Palette, 8, Transparent::One},
    {"palette-8-many-transparent.png", Pattern::Palette, 8, Transparent::Many},
    {"grey-1.png", Pattern::Grey, 1, Transparent::None},
    {"grey-1-transparent.png", Pattern::Grey, 1, Transparent::One},
    {"grey-2.png", Pattern::Grey, 2, Transparent::None},
    {"grey-2-transparent.png", Pattern::Grey, 2, Transparent::One},
    {"grey-4.png", Pattern::Grey, 4, Transparent::None},
    {"grey-4-transparent.png", Pattern::Grey, 4, Transparent::One},
    {"grey-8.png", Pattern::Grey, 8, Transparent::None},
    {"grey-8-transparent.png", Pattern::Grey, 8, Transparent::One},
    {"grey-16.png", Pattern::Grey, 16, Transparent::None},
    {"grey-16-transparent.png", Pattern::Grey, 16, Transparent::One},
    {"rgb-8.png", Pattern::Rgb, 8, Transparent::None},
    {"rgb-8-transparent.png", Pattern::Rgb, 8, Transparent::One},
    {"rgb-16.png", Pattern::Rgb, 16, Transparent::None},
    {"rgb-16-transparent.png", Pattern::Rgb, 16, Transparent::One},
    {"grey-alpha-8.png", Pattern::GreyAlpha, 8, Transparent::None},
    {"grey-alpha-16.png", Pattern::GreyAlpha, 16, Transparent::None},
    {"rgba-8.png", Pattern::RgbAlpha, 8, Transparent::None},
    {"rgba-16.png", Pattern::RgbAlpha, 16, Transparent::None},
};

// Within one step for partial alpha, where blending rounds.
bool Matches(QColor drawn, QColor wanted, int tolerance) {
    return std::abs(drawn.red() - wanted.red()) <= tolerance &&
           std::abs(drawn.green() - wanted.green()) <= tolerance &&
           std::abs(drawn.blue() - wanted.blue()) <= tolerance;
}

// Mixes colour over beneath at alpha out of 255, rounding to nearest: 0 at alpha 128 over 255
// gives (255 × 127 + 127) / 255 = 127.
QColor Blend(QColor colour, int alpha, QColor beneath) {
    const auto mix = [alpha](int top, int bottom) {
        return (top * alpha + bottom * (255 - alpha) + 127) / 255;
    };
    return QColor(mix(colour.red(), beneath.red()), mix(colour.green(), beneath.green()),
                  mix(colour.blue(), beneath.blue()));
}

// The colour under each drawing, which transparent pixels must let through.
const QColor kCyan(0, 255, 255);

} // namespace

TEST(PngFiles, EveryColourTypeAndDepthDrawsItsPixelsOverWhatLiesBeneath) {
    for (const PngCase& c : kPngCases) {
        SCOPED_TRACE(c.file);
        const QString name = QString::fromLatin1(c.file);
        const std::unique_ptr<CImage> picture = CreateImageFromFile(PictureFixturePath(name));
        ASSERT_NE(picture, nullptr);
        const CImage& image = *picture;
        // The picture keeps the file's bytes as they are.
        EXPECT_EQ(image.Bytes(), PictureFixture(name));
        ASSERT_EQ(image.PixelSize(), QSize(8, 4));
        QImage target(8, 4, QImage::Format_RGB32);
        target.fill(kCyan);
        {
            DeviceContext device(target);
            image.DrawInto(device, 0, 0, 8, 4, 0);
        }
        bool transparent = false;
        for (int i = 0; i < 32; ++i) {
            const Expected wanted = ExpectedPixel(c, i);
            // Records whether any pixel should be less than opaque, for the alpha-plane check
            // after the loop.
            transparent = transparent || wanted.alpha < 255;
            // Drawn at its own size, so pixel i of the file lands on (i % 8, i / 8).
            const QColor drawn = target.pixelColor(i % 8, i / 8);
            // Half alpha may be off by 1 through rounding in the blend; opaque and fully
            // transparent pixels must match exactly.
            const bool partial = wanted.alpha != 0 && wanted.alpha != 255;
            EXPECT_TRUE(Matches(drawn, Blend(wanted.colour, wanted.alpha, kCyan), partial ? 1 : 0))
                << "pixel " << i << " drew " << drawn.name().toStdString() << ", wanted "
                << wanted.colour.name().toStdString() << " at alpha " << wanted.alpha;
        }
        // Opaque pictures keep no alpha plane.
        EXPECT_EQ(image.DibSection()->HasAlpha(), transparent);
    }
}
