// Hairlines: pens of width 0 are one shown pixel wide in their full colour.
//
// libreoffice_hairlines.emf was exported by LibreOffice Draw 7.4 (Debian's
// libreoffice-draw-nogui) from libreoffice_hairlines.fodg beside it:
//     soffice --headless --convert-to emf libreoffice_hairlines.fodg
// Its 5 x 5 cm page holds two red lines of width 0, which LibreOffice writes
// as pens of width 0: one across at 1 cm from 0.5 to 4.5 cm, one down at
// 2.5 cm from 1.5 to 4.5 cm.
#include "emf_test_pictures.h"

#include "base/graphics/device_context.h"
#include "base/graphics/emf_player.h"
#include "base/graphics/enhanced_metafile.h"

#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kShownSide = 120;
constexpr QRgb kRed = 0xFFFF0000;

struct HairlineCase {
    const char* name;
    double side;   // of the square the page is played onto, in shown pixels
    double offset; // of its corner
    int supersampling;
    bool smoothed; // the painter smooths its edges
};

// Plays the page as a picture shown at kShownSide pixels is made: drawn at
// the supersampling multiple of its size, then reduced smoothly.
QImage Shown(const QByteArray& bytes, const HairlineCase& c) {
    const int factor = c.supersampling;
    QImage large(kShownSide * factor, kShownSide * factor, QImage::Format_RGB32);
    large.fill(Qt::white);
    QPainter painter(&large);
    painter.setRenderHint(QPainter::Antialiasing, c.smoothed);
    painter.scale(factor, factor);
    EXPECT_TRUE(
        PlayEnhancedMetafile(painter, bytes, QRectF(c.offset, c.offset, c.side, c.side), factor));
    painter.end();
    return factor == 1 ? large
                       : large.scaled(kShownSide, kShownSide, Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation);
}

// Along each line, away from its ends, exactly one pixel across it is
// touched, and that one is pure red.
void ExpectHairlines(const QImage& image, double side, double offset) {
    const auto at = [&](double fraction) { return static_cast<int>(offset + fraction * side); };
    for (int x = at(0.15); x <= at(0.85); ++x) {
        int touched = 0;
        for (int y = 0; y < at(0.27); ++y) {
            if (image.pixel(x, y) != kWhite) {
                ++touched;
                EXPECT_EQ(image.pixel(x, y), kRed) << "across, at (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(touched, 1) << "across, column " << x;
    }
    for (int y = at(0.35); y <= at(0.85); ++y) {
        int touched = 0;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != kWhite) {
                ++touched;
                EXPECT_EQ(image.pixel(x, y), kRed) << "down, at (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(touched, 1) << "down, row " << y;
    }
}

} // namespace

TEST(EmfHairline, LibreOfficeHairlineIsOneShownPixelOfFullColour) {
    const QByteArray bytes = Fixture(QStringLiteral("libreoffice_hairlines.emf"));
    const HairlineCase cases[] = {
        {"played directly", 100, 0, 1, false},
        {"at a fractional place and size", 97.3, 0.4, 1, false},
        {"on a smoothing painter", 100, 0, 1, true},
        {"drawn twice as large and reduced", 100, 0, 2, false},
        {"twice as large at a fractional place", 113.7, 0.3, 2, false},
        {"twice as large on a smoothing painter", 87.5, 0.75, 2, true},
        {"three times as large and reduced", 100, 0.2, 3, false},
    };
    for (const HairlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectHairlines(Shown(bytes, c), c.side, c.offset);
    }
}

// The card picture is drawn through a device context that knows it is
// drawn large and reduced.
TEST(EmfHairline, DeviceContextPassesItsSupersampling) {
    constexpr int kFactor = 2;
    QImage large(kShownSide * kFactor, kShownSide * kFactor, QImage::Format_RGB32);
    large.fill(Qt::white);
    {
        DeviceContext device(large);
        device.SetSupersampling(kFactor);
        ASSERT_TRUE(device.PlayEnhMetaFile(
            EnhancedMetafile(Fixture(QStringLiteral("libreoffice_hairlines.emf"))),
            QRectF(0, 0, 100, 100), QTransform::fromScale(kFactor, kFactor)));
    }
    ExpectHairlines(
        large.scaled(kShownSide, kShownSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 100,
        0);
}
