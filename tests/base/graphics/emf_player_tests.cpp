/*
 * Plays small enhanced metafiles onto a white 100 x 100 image and checks chosen pixels, so each
 * test shows that a record was played and where the mapping put it. Pictures come from two
 * sources: scenes recorded by an independent writer, and metafiles built record by record with
 * EmfBuilder, mostly starting from WithBlackBrush so fills are black and outlines are absent.
 * Other tests scale into a smaller target, count hatch lines, find a curve's top and the extent of
 * text. The rest feed damaged or foreign bytes and check that the player either refuses them or
 * skips what it cannot read.
 */
#include "emf_test_pictures.h"

#include "base/graphics/emf_player.h"
#include "base/graphics/emf_records.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using emf::kCreateBrushIndirect;
using emf::kSelectObject;

namespace {

// Clips to the left half, x 0..50, before filling the whole frame, so only (25, 50) gets ink.
QByteArray BuiltRectangleClip() {
    EmfBuilder builder = WithBlackBrush();
    builder
        .Add(30, {0, 0, 50, 100})   // IntersectClipRect
        .Add(43, {0, 0, 100, 100}); // Rectangle
    return builder.Finish();
}

// The ellipse path becomes the clip, so the full-frame rectangle fills only the inscribed circle,
// and the corners (3, 3) and (96, 96) stay white.
QByteArray BuiltPathClip() {
    EmfBuilder builder = WithBlackBrush();
    builder
        .Add(59, {})               // BeginPath
        .Add(42, {0, 0, 100, 100}) // Ellipse
        .Add(60, {})               // EndPath
        .Add(67, {1})              // SelectClipPath, AND
        .Add(43, {0, 0, 100, 100});
    return builder.Finish();
}

// The fields are the rectangle 10..90 and a 40 x 40 corner ellipse. (12, 12) lies 25.5 from the
// corner circle's centre (30, 30), which is beyond its radius of 20, so it stays white. (50, 12)
// is on the straight top edge and is filled.
QByteArray BuiltRoundRectangle() {
    EmfBuilder builder = WithBlackBrush();
    builder.Add(44, {10, 10, 90, 90, 40, 40});
    return builder.Finish();
}

// BitBlt of a 1 x 1 32-bit bitmap holding pure blue over 0..40.
QByteArray BuiltBitBlt() {
    EmfBuilder builder;
    // Offsets count from the record's start. The 8 bytes of type and size plus the 23 fields
    // before the bitmap information make 100, and the information's 40 bytes put the pixel at 140.
    const std::uint32_t infoAt = 100;
    const std::uint32_t bitsAt = infoAt + 40;
    builder.Add(76, {0, 0, 40, 40, 0, 0, 40, 40, 0x00CC0020, 0, 0, 0x3F800000, 0, 0, 0x3F800000, 0,
                     0, 0, 0, infoAt, 40, bitsAt, 4,
                     // the bitmap information and its one pixel
                     40, 1, 1, 0x00200001, 0, 4, 0, 0, 0, 0, 0x000000FF});
    return builder.Finish();
}

// StretchDIBits of a 2 x 2, 24-bit bitmap, bottom row first: blue, white /
// red, green.
QByteArray BuiltStretchDiBits() {
    EmfBuilder builder;
    // The bitmap information starts at 80 (8 + 18 fields of 4 bytes) and the pixels start at 120.
    // Each 24-bit row of two pixels is 6 bytes padded to 8, which gives 16 pixel bytes. Stretching
    // 2 x 2 onto 100 x 100 gives each source pixel a 50 x 50 quadrant.
    builder.Add(81, {0,   0,   100, 100, 0,          0,          0,          0,
                     2,   2,   80,  40,  120,        16,         0,          0x00CC0020,
                     100, 100, 40,  2,   2,          0x00180001, 0,          16,
                     0,   0,   0,   0,   0xFF0000FF, 0x0000FFFF, 0x00FF0000, 0x000000FF});
    return builder.Finish();
}

QByteArray BuiltLongForms() {
    EmfBuilder builder = WithBlackBrush();
    // The triangle runs (0, 0), (40, 0), (0, 40). (8, 8) is inside it, while (30, 30) is outside
    // because 30 + 30 exceeds 40.
    builder.Add(3, {0, 0, 40, 40, 3, 0, 0, 40, 0, 0, 40});     // Polygon
    builder.Add(7, {0, 0, 100, 100, 1, 2, 2, 60, 90, 95, 90}); // PolyPolyline
    return builder.Finish();
}

// A geometric pen 10 units wide strokes a path along y = 50.
QByteArray BuiltStrokedPath() {
    EmfBuilder builder;
    // The first record makes the pen object 1, red and 10 wide, and the next record selects it.
    // Stroking the path from (10, 50) to (90, 50) covers y 45..55, so the probes at 46 and 53 are
    // red and the one at 60 is white.
    builder.Add(95, {1, 0, 0, 0, 0, 0x00010000 | 0x0200, 10, 0, 0x0000FF, 0, 0})
        .Add(kSelectObject, {1})
        .Add(59, {})
        .Add(27, {10, 50})
        .Add(54, {90, 50})
        .Add(60, {})
        .Add(64, {0, 0, 100, 100});
    return builder.Finish();
}

} // namespace

// Pictures recorded by the independent writer and built record by record,
// each with the pixels that show its records were played where they belong.
TEST(EmfPlayer, DrawsEachRecordWhereTheMappingPutsIt) {
    // Each case pairs bytes with probes: Ink allows 40 per channel, while Blank demands exact
    // white.
    const PictureCase pictures[] = {
        {"rectangle",
         Record(EmfScene::RedRectangle),
         {Ink(50, 50, Qt::red), Ink(20, 50, Qt::black), Blank(10, 50), Blank(90, 90)}},
        {"anisotropic mapping",
         Record(EmfScene::AnisotropicMapping),
         {Ink(30, 30, Qt::black), Blank(15, 15), Blank(45, 45)}},
        {"world transform",
         Record(EmfScene::WorldTransform),
         {Ink(70, 70, Qt::black), Blank(10, 10)}},
        // Flat caps end the line at its end points.
        {"geometric pen keeps its width",
         Record(EmfScene::WidePen),
         {Ink(50, 45, Qt::blue), Ink(50, 54, Qt::blue), Blank(50, 60), Blank(5, 50)}},
        {"16-bit polygons",
         Record(EmfScene::ShortPolygons),
         {Ink(15, 15, Qt::black), Blank(35, 35), Ink(60, 60, Qt::black), Ink(85, 85, Qt::black),
          Blank(72, 72)}},
        {"filled path", Record(EmfScene::FilledPath), {Ink(50, 50, Qt::magenta), Blank(22, 22)}},
        {"saved and restored state", Record(EmfScene::SavedState), {Ink(50, 50, Qt::red)}},
        {"clip rectangle", BuiltRectangleClip(), {Ink(25, 50, Qt::black), Blank(75, 50)}},
        {"clip path", BuiltPathClip(), {Ink(50, 50, Qt::black), Blank(3, 3), Blank(96, 96)}},
        {"round rectangle",
         BuiltRoundRectangle(),
         {Ink(50, 50, Qt::black), Ink(50, 12, Qt::black), Blank(12, 12)}},
        {"BitBlt", BuiltBitBlt(), {Ink(20, 20, Qt::blue), Blank(60, 60)}},
        {"StretchDIBits of a bottom-up bitmap",
         BuiltStretchDiBits(),
         {Ink(20, 20, Qt::red), Ink(80, 20, Qt::green), Ink(20, 80, Qt::blue),
          Ink(80, 80, Qt::white)}},
        {"32-bit polygon and poly-polyline",
         BuiltLongForms(),
         {Ink(8, 8, Qt::black), Blank(30, 30)}},
        {"stroked path",
         BuiltStrokedPath(),
         {Ink(50, 46, Qt::red), Ink(50, 53, Qt::red), Blank(50, 60)}},
    };
    // A failed play stops ExpectPixels for that picture only, so the remaining pictures are still
    // checked.
    for (const PictureCase& picture : pictures) {
        ExpectPixels(picture);
    }
}

TEST(EmfPlayerRecorded, TargetRectangleScalesThePicture) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A 50 x 50 target shrinks the picture into the top-left quarter. The rectangle's centre, (50,
    // 50) at full size, lands at (25, 25), and (60, 60) is left untouched.
    ASSERT_TRUE(
        PlayEnhancedMetafile(painter, Record(EmfScene::RedRectangle), QRectF(0, 0, 50, 50)));
    painter.end();
    EXPECT_TRUE(IsColour(image, 25, 25, Qt::red));
    EXPECT_EQ(image.pixel(60, 60), kWhite);
}

TEST(EmfPlayerRecorded, HatchBrushDrawsLinesEightPixelsApart) {
    const Played played = Play(Record(EmfScene::HatchedRectangle));
    ASSERT_TRUE(played.ok);
    int inkRows = 0;
    for (int y = 10; y < 90; ++y) {
        if (IsColour(played.image, 50, y, Qt::green, 10)) {
            ++inkRows;
        } else {
            EXPECT_EQ(played.image.pixel(50, y), kWhite) << "row " << y;
        }
    }
    EXPECT_EQ(inkRows, 10);
}

TEST(EmfPlayerRecorded, BezierCurveReachesItsTop) {
    const Played curve = Play(Record(EmfScene::BezierCurve));
    ASSERT_TRUE(curve.ok);
    // -1 means not yet found. The loop stops at the first dark pixel from the top, using a loose
    // tolerance of 100 for antialiased edges.
    int darkInMiddleColumn = -1;
    for (int y = 0; y < 100 && darkInMiddleColumn < 0; ++y) {
        if (IsColour(curve.image, 50, y, Qt::black, 100)) {
            darkInMiddleColumn = y;
        }
    }
    // The curve's top is at 3/4 of the way from y = 90 to y = 10.
    EXPECT_NEAR(darkInMiddleColumn, 30, 3);
}

TEST(EmfPlayerRecorded, TextDrawsBelowItsReferencePoint) {
    const Played text = Play(Record(EmfScene::Text));
    ASSERT_TRUE(text.ok);
    // Counts pixels darker than grey 100 in the band y 30..61, below the reference point. Row 5,
    // above it, must stay entirely white.
    int dark = 0;
    for (int y = 30; y < 62; ++y) {
        for (int x = 10; x < 100; ++x) {
            dark += qGray(text.image.pixel(x, y)) < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 100);
    for (int x = 0; x < 100; ++x) {
        EXPECT_EQ(text.image.pixel(x, 5), kWhite);
    }
}

TEST(EmfPlayerBuilt, DamagedDataIsRefusedOrSkipped) {

    // playable is the result Play must report: true when the damage is skipped, false when the
    // file is refused.
    struct Case {
        const char* name;
        QByteArray bytes;
        bool playable;
    };
    EmfBuilder unknown = WithBlackBrush();
    unknown.Add(0x7777, {1, 2, 3}).Add(43, {0, 0, 100, 100});

    EmfBuilder oversized = WithBlackBrush();
    oversized.Add(43, {0, 0, 100, 100});
    // Bytes() is taken before Finish, so the Rectangle is still the last record. Its 24 bytes
    // start with a 4-byte type, which puts its size field 20 bytes from the end, and that field is
    // set far beyond the data.
    QByteArray overrun = oversized.Bytes();
    qToLittleEndian<std::uint32_t>(0x7FFFFFF0, overrun.data() + overrun.size() - 20);

    EmfBuilder hugeCount = WithBlackBrush();
    hugeCount.Add(4, {0, 0, 10, 10, 0x40000000, 1, 1, 5, 5}); // Polyline claiming 2^30 points
    EmfBuilder hugeText;
    hugeText.Add(84, {0, 0, 10, 10, 1, 0, 0, 5, 5, 0xFFFFFFF0, 76, 0, 0, 0, 0, 0, 0});
    EmfBuilder badHandle = WithBlackBrush();
    badHandle.Add(kCreateBrushIndirect, {0xFFFFFF, 0, 0, 0}).Add(kSelectObject, {0xFFFF});

    // Counts, text lengths and object indices that overreach are skipped, and the file still
    // plays. A record size past the data, foreign bytes, no bytes, or a header cut to 60 of its 88
    // bytes refuse the file.
    const Case cases[] = {
        {"unknown record", unknown.Finish(), true},
        {"record larger than the data", overrun, false},
        {"count beyond the record", hugeCount.Finish(), true},
        {"text longer than the record", hugeText.Finish(), true},
        {"object index beyond the table", badHandle.Finish(), true},
        {"not a metafile", QByteArray(200, 'x'), false},
        {"empty", QByteArray(), false},
        {"header only, cut short", WithBlackBrush().Finish().left(60), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Play(c.bytes).ok, c.playable) << c.name;
    }
    // The unknown record is skipped rather than ending playback, so the rectangle after it still
    // fills the centre.
    EXPECT_TRUE(IsColour(Play(unknown.Finish()).image, 50, 50, Qt::black));
}

TEST(EmfPlayerRecorded, DamagedWordsNeverReadOutsideTheData) {
    // Each recorded scene has every word after its header damaged in turn.
    for (const EmfScene scene : {EmfScene::RedRectangle, EmfScene::WidePen, EmfScene::ShortPolygons,
                                 EmfScene::Text, EmfScene::FilledPath}) {
        ExpectDamagedWordsPlaySafely(Record(scene));
    }
}
