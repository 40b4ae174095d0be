// Arcs, chords, pies, PolyDraw and SetDIBitsToDevice records.
//
// fig2dev_arc_and_pie.emf was written by fig2dev 3.2.8 (Debian's fig2dev)
// from fig2dev_arc_and_pie.fig beside it:
//     fig2dev -L emf fig2dev_arc_and_pie.fig fig2dev_arc_and_pie.emf
// It holds an Arc record (the upper half of a black circle of radius 300 at
// (600, 600)) and a Pie record (the lower half of a red circle of radius 300
// at (1500, 600)), in pixels of its 1200-dpi recording device, drawn with
// geometric pens 15 pixels wide. No program at hand writes Chord records;
// the chord is built record by record below.
#include "emf_test_pictures.h"

#include "base/graphics/emf_player.h"
#include "base/graphics/emf_records.h"

#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace emf;

constexpr std::uint32_t kClockwise = 2;

// A black brush and the default black pen, one pixel wide.
EmfBuilder WithBlackBrushAndPen() {
    EmfBuilder builder;
    builder.Add(kCreateBrushIndirect, {1, 0, 0x000000, 0}).Add(kSelectObject, {1});
    return builder;
}

QByteArray BuiltArcChordAndPies() {
    EmfBuilder builder = WithBlackBrushAndPen();
    // The upper half of the circle in 10..50, from its right to its left.
    builder.Add(kArc, {10, 10, 50, 50, 50, 30, 10, 30});
    // The upper half of the circle in 55..95 x 5..45, closed by its chord.
    builder.Add(kChord, {55, 5, 95, 45, 95, 25, 55, 25});
    // Counter-clockwise from the top round to the right: three quarters.
    builder.Add(kPie, {10, 55, 50, 95, 30, 55, 50, 75});
    // Clockwise from the top to the right: the upper right quarter.
    builder.Add(kSetArcDirection, {kClockwise});
    builder.Add(kPie, {55, 55, 95, 95, 75, 55, 95, 75});
    return builder.Finish();
}

// A line from (10, 50), then a quarter circle of radius 30 round (50, 50)
// from its top (90 degrees) sweeping 90 degrees on to its left.
QByteArray BuiltAngleArc() {
    EmfBuilder builder;
    const float start = 90;
    const float sweep = 90;
    builder.Add(kMoveToEx, {60, 95})
        .Add(kAngleArc, {50, 50, 30, std::bit_cast<std::uint32_t>(start),
                         std::bit_cast<std::uint32_t>(sweep)});
    return builder.Finish();
}

// Types of PolyDraw points.
constexpr std::uint32_t kPointMoveTo = 6;
constexpr std::uint32_t kPointLineTo = 2;
constexpr std::uint32_t kPointBezierTo = 4;
constexpr std::uint32_t kPointCloseFigure = 1;

std::uint32_t Types(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return a | b << 8 | c << 16 | d << 24;
}

// A triangle (10, 10), (90, 10), (90, 40) closed but not filled, and a
// curve from (10, 90) to (90, 90) whose top is at (50, 60).
QByteArray BuiltPolyDraw() {
    EmfBuilder builder = WithBlackBrushAndPen();
    builder.Add(kPolyDraw,
                {0,
                 0,
                 100,
                 100,
                 7,
                 10,
                 10,
                 90,
                 10,
                 90,
                 40,
                 10,
                 90,
                 10,
                 50,
                 90,
                 50,
                 90,
                 90,
                 Types(kPointMoveTo, kPointLineTo, kPointLineTo | kPointCloseFigure, kPointMoveTo),
                 Types(kPointBezierTo, kPointBezierTo, kPointBezierTo, 0)});
    return builder.Finish();
}

// The 16-bit form inside a path: a closed square 20..80, then filled.
QByteArray BuiltPolyDrawPath() {
    EmfBuilder builder = WithBlackBrush();
    builder.Add(kBeginPath, {})
        .Add(kPolyDraw16,
             {0, 0, 100, 100, 4, 20 | 20 << 16, 80 | 20 << 16, 80 | 80 << 16, 20 | 80 << 16,
              Types(kPointMoveTo, kPointLineTo, kPointLineTo, kPointLineTo | kPointCloseFigure)})
        .Add(kEndPath, {})
        .Add(kFillPath, {0, 0, 100, 100});
    return builder.Finish();
}

// A 2 x 2, 24-bit bitmap, bottom row first: blue, white / red, green; or
// four rows high with only its upper two rows (the band from row 2) given.
QByteArray BuiltBitsToDevice(std::uint32_t x, std::uint32_t y, std::uint32_t sourceX,
                             std::uint32_t sourceY, std::uint32_t width, std::uint32_t height,
                             bool band) {
    const std::uint32_t bitmapHeight = band ? 4 : 2;
    const std::uint32_t firstScan = band ? 2 : 0;
    EmfBuilder builder;
    builder.Add(kSetDiBitsToDevice,
                {0,     0,      100, 100,          x,          y,          sourceX,   sourceY,
                 width, height, 76,  40,           116,        16,         0,         firstScan,
                 2,     40,     2,   bitmapHeight, 0x00180001, 0,          16,        0,
                 0,     0,      0,   0xFF0000FF,   0x0000FFFF, 0x00FF0000, 0x000000FF});
    return builder.Finish();
}

// The fixture's frame in pixels of its recording device.
QRectF FrameInDevicePixels(const QByteArray& bytes) {
    const auto* header = reinterpret_cast<const uchar*>(bytes.constData());
    auto field = [&](int offset) { return qFromLittleEndian<qint32>(header + offset); };
    const double perHundredthX = field(72) / (field(80) * 100.0);
    const double perHundredthY = field(76) / (field(84) * 100.0);
    return QRectF(QPointF(field(24) * perHundredthX, field(28) * perHundredthY),
                  QPointF(field(32) * perHundredthX, field(36) * perHundredthY));
}

} // namespace

TEST(EmfCurveRecords, Fig2devArcAndPieDrawWhereTheyWereRecorded) {
    const QByteArray bytes = Fixture(QStringLiteral("fig2dev_arc_and_pie.emf"));
    ASSERT_GE(bytes.size(), 88);
    // Shown at a fifth of the recording device's pixels.
    constexpr double kScale = 0.2;
    const QRectF frame = FrameInDevicePixels(bytes);
    QImage image(static_cast<int>(frame.width() * kScale) + 1,
                 static_cast<int>(frame.height() * kScale) + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ASSERT_TRUE(PlayEnhancedMetafile(
        painter, bytes, QRectF(0, 0, frame.width() * kScale, frame.height() * kScale)));
    painter.end();
    auto colourAt = [&](double x, double y) {
        return image.pixelColor(static_cast<int>((x - frame.left()) * kScale),
                                static_cast<int>((y - frame.top()) * kScale));
    };
    struct Spot {
        double x;
        double y;
        QColor colour;
    };
    const double diagonal = 300 / std::sqrt(2.0);
    const Spot spots[] = {
        // The arc: its top and upper left on the circle, nothing below or inside.
        {600, 300, Qt::black},
        {600 - diagonal, 600 - diagonal, Qt::black},
        {600, 600, Qt::white},
        {600, 900, Qt::white},
        {600 - diagonal, 600 + diagonal, Qt::white},
        // The pie: its lower half filled, nothing above the diameter.
        {1500, 750, Qt::red},
        {1300, 650, Qt::red},
        {1700, 650, Qt::red},
        {1500, 450, Qt::white},
        {1500, 930, Qt::white},
    };
    for (const Spot& spot : spots) {
        EXPECT_EQ(colourAt(spot.x, spot.y), spot.colour)
            << "at (" << spot.x << ", " << spot.y << ")";
    }
}

TEST(EmfCurveRecords, DrawEachRecordWhereTheMappingPutsIt) {
    const PictureCase pictures[] = {
        {"arc, chord and pies",
         BuiltArcChordAndPies(),
         {// arc: top on the circle, not filled, no lower half
          Ink(30, 10, Qt::black), Blank(30, 30), Blank(30, 50),
          // chord: the upper half filled, the lower one empty
          Ink(75, 15, Qt::black), Blank(75, 35),
          // counter-clockwise pie: all but the upper right quarter
          Ink(20, 65, Qt::black), Ink(20, 85, Qt::black), Ink(40, 85, Qt::black), Blank(42, 63),
          // clockwise pie: only the upper right quarter
          Ink(85, 65, Qt::black), Blank(65, 65), Blank(65, 85), Blank(85, 85)}},
        {"arcs recorded by the independent writer",
         Record(EmfScene::Arcs),
         {Ink(30, 10, Qt::black), Blank(30, 50),
          // ArcTo: the line to the arc's start, the arc's top, and the line
          // on from the arc's end
          Ink(20, 92, Qt::black), Ink(60, 60, Qt::black), Blank(60, 99), Ink(40, 88, Qt::black)}},
        {"angle arc",
         BuiltAngleArc(),
         {Ink(58, 80, Qt::black), Ink(50, 20, Qt::black), Ink(29, 29, Qt::black),
          Ink(20, 50, Qt::black), Blank(71, 29), Blank(50, 80)}},
        {"PolyDraw",
         BuiltPolyDraw(),
         {Ink(50, 10, Qt::black), Ink(90, 25, Qt::black), Ink(50, 25, Qt::black), Blank(70, 20),
          Ink(50, 60, Qt::black), Blank(50, 90)}},
        {"16-bit PolyDraw in a filled path",
         BuiltPolyDrawPath(),
         {Ink(50, 50, Qt::black), Ink(21, 21, Qt::black), Blank(15, 50), Blank(85, 50)}},
        {"SetDIBitsToDevice, one bitmap pixel to one device pixel",
         BuiltBitsToDevice(20, 30, 0, 0, 2, 2, false),
         {Ink(20, 30, Qt::red), Ink(21, 30, Qt::green), Ink(20, 31, Qt::blue),
          Ink(21, 31, Qt::white), Blank(22, 30), Blank(20, 32), Blank(19, 30), Blank(20, 29)}},
        {"SetDIBitsToDevice of a part",
         BuiltBitsToDevice(40, 40, 1, 1, 1, 1, false),
         {Ink(40, 40, Qt::green), Blank(41, 40), Blank(40, 41), Blank(39, 40), Blank(40, 39)}},
        {"SetDIBitsToDevice of the upper band",
         BuiltBitsToDevice(60, 30, 0, 0, 2, 4, true),
         {Ink(60, 30, Qt::red), Ink(61, 30, Qt::green), Ink(60, 31, Qt::blue),
          Ink(61, 31, Qt::white), Blank(60, 32), Blank(61, 33)}},
    };
    for (const PictureCase& picture : pictures) {
        ExpectPixels(picture);
    }
}

// Records whose counts, offsets or types do not hold draw nothing, read
// nothing outside the record, and leave the rest of the picture playing.
TEST(EmfCurveRecords, LyingRecordsDrawNothing) {
    EmfBuilder hugeCount = WithBlackBrushAndPen();
    hugeCount.Add(kPolyDraw, {0, 0, 100, 100, 0x40000000, 10, 10, 90, 90, Types(6, 2, 0, 0)});
    EmfBuilder loneCurvePoint = WithBlackBrushAndPen();
    loneCurvePoint.Add(kPolyDraw, {0, 0, 100, 100, 3, 10, 10, 90, 90, 10, 90,
                                   Types(kPointMoveTo, kPointLineTo, kPointBezierTo, 0)});
    EmfBuilder unknownType = WithBlackBrushAndPen();
    unknownType.Add(kPolyDraw,
                    {0, 0, 100, 100, 2, 10, 10, 90, 90, Types(kPointMoveTo, 0x10, 0, 0)});
    EmfBuilder typesCutOff = WithBlackBrushAndPen();
    typesCutOff.Add(kPolyDraw, {0, 0, 100, 100, 2, 10, 10, 90, 90});
    EmfBuilder notANumber;
    notANumber.Add(kMoveToEx, {10, 50}).Add(kAngleArc, {50, 50, 30, 0x7FC00000, 0x42B40000});

    QByteArray bandTooShort = BuiltBitsToDevice(20, 30, 0, 0, 2, 2, false);
    // The band claims three rows where the bits hold two.
    qToLittleEndian<std::uint32_t>(3, bandTooShort.data() + 88 + 72);
    QByteArray bitsOutside = BuiltBitsToDevice(20, 30, 0, 0, 2, 2, false);
    qToLittleEndian<std::uint32_t>(0xFFFFFFF0, bitsOutside.data() + 88 + 56);
    QByteArray endlessBand = BuiltBitsToDevice(20, 30, 0, 0, 2, 2, false);
    qToLittleEndian<std::uint32_t>(0xFFFFFFFF, endlessBand.data() + 88 + 72);
    QByteArray sourceOutside = BuiltBitsToDevice(20, 30, 0x7FFFFFFF, 0x7FFFFFFF, 2, 2, false);

    const std::vector<Probe> nothing = {Blank(20, 30), Blank(21, 31), Blank(50, 50), Blank(50, 10),
                                        Blank(20, 20)};
    const PictureCase pictures[] = {
        {"PolyDraw claiming 2^30 points", hugeCount.Finish(), nothing},
        {"PolyDraw curve point without its partners", loneCurvePoint.Finish(), nothing},
        {"PolyDraw point of no known type", unknownType.Finish(), nothing},
        {"PolyDraw without its types", typesCutOff.Finish(), nothing},
        {"AngleArc at an angle that is no number", notANumber.Finish(), nothing},
        {"SetDIBitsToDevice band longer than its bits", bandTooShort, nothing},
        {"SetDIBitsToDevice bits outside the record", bitsOutside, nothing},
        {"SetDIBitsToDevice of 2^32 - 1 rows", endlessBand, nothing},
        {"SetDIBitsToDevice of a part beyond the bitmap", sourceOutside, nothing},
    };
    for (const PictureCase& picture : pictures) {
        ExpectPixels(picture);
    }
}

TEST(EmfCurveRecords, DamagedWordsNeverReadOutsideTheData) {
    for (const QByteArray& picture :
         {BuiltArcChordAndPies(), BuiltAngleArc(), BuiltPolyDraw(), BuiltPolyDrawPath(),
          BuiltBitsToDevice(60, 30, 0, 0, 2, 4, true), Record(EmfScene::Arcs),
          Fixture(QStringLiteral("fig2dev_arc_and_pie.emf")),
          Fixture(QStringLiteral("libreoffice_hairlines.emf"))}) {
        ExpectDamagedWordsPlaySafely(picture);
    }
}
