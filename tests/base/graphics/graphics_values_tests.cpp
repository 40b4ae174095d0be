/*
 * Unit tests for small graphics value types. They cover pen dash conversion to Qt, hatch cell
 * coverage, and the row layout and alpha caching of DibSection. They also cover device
 * capabilities derived from resolution, reading an enhanced metafile's frame, drawing into an SVG
 * recording, and converting typed paths to and from QPainterPath. Each test builds its value
 * directly and checks it without playing a whole picture.
 */
#include "base/graphics/brush.h"
#include "base/graphics/device_context.h"
#include "base/graphics/dib_section.h"
#include "base/graphics/enhanced_metafile.h"
#include "base/graphics/pen.h"
#include "base/graphics/typed_path.h"
#include "base/graphics/vector_recording.h"

#include <QList>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Qt measures dashes in pen widths, so pixel lengths are divided by the width: 8, 8 at width 4
// become 2, 2. An odd-length pattern is repeated once so dashes pair with gaps, turning 8, 4, 4 at
// width 2 into 4, 2, 2, 4, 2, 2. Width 0 leaves the lengths as given.
TEST(PenDashes, PixelLengthsBecomePenWidths) {
    const struct {
        int width;
        std::vector<int> dashes;
        QList<qreal> pattern;
    } cases[] = {
        {4, {8, 8}, {2, 2}},
        {1, {8, 4, 4, 4}, {8, 4, 4, 4}},
        {2, {8, 4, 4}, {4, 2, 2, 4, 2, 2}},
        {0, {3, 5}, {3, 5}},
    };
    for (const auto& c : cases) {
        const QPen pen = Pen(c.width, ScreenColour(), c.dashes).QtPen();
        EXPECT_EQ(pen.style(), Qt::CustomDashLine) << c.width;
        EXPECT_EQ(pen.dashPattern(), c.pattern) << c.width;
        EXPECT_EQ(pen.capStyle(), Qt::RoundCap);
        EXPECT_EQ(pen.joinStyle(), Qt::RoundJoin);
    }
}

TEST(PenDashes, PatternWithoutLengthDrawsSolidAndNullDrawsNothing) {
    // A pattern with no length, whether all zeros or empty, falls back to a solid line.
    EXPECT_EQ(Pen(3, ScreenColour(), {0, 0}).QtPen().style(), Qt::SolidLine);
    EXPECT_EQ(Pen(3, ScreenColour(), {}).QtPen().style(), Qt::SolidLine);
    EXPECT_EQ(Pen(PenKind::Null, 3, ScreenColour()).QtPen().style(), Qt::NoPen);
    // A width of 0 draws one pixel wide, and the colour value 0x0000FF comes out as red.
    EXPECT_EQ(Pen(PenKind::Solid, 0, ScreenColour(0x0000FF)).QtPen().width(), 1);
    EXPECT_EQ(Pen(PenKind::Solid, 0, ScreenColour(0x0000FF)).QtPen().color(), QColor(255, 0, 0));
}

TEST(HatchPattern, EachStyleCoversItsLines) {
    const struct {
        HatchStyle style;
        QPoint covered[2];
        QPoint open[2];
    } cases[] = {
        {HatchStyle::Horizontal, {{3, 0}, {7, 0}}, {{0, 1}, {3, 4}}},
        {HatchStyle::Vertical, {{0, 3}, {0, 7}}, {{1, 0}, {4, 3}}},
        {HatchStyle::ForwardDiagonal, {{7, 0}, {0, 7}}, {{0, 0}, {3, 3}}},
        {HatchStyle::BackwardDiagonal, {{0, 0}, {5, 5}}, {{7, 0}, {0, 7}}},
        {HatchStyle::Cross, {{0, 5}, {5, 0}}, {{5, 5}, {1, 1}}},
        {HatchStyle::DiagonalCross, {{2, 2}, {2, 5}}, {{0, 3}, {3, 0}}},
    };
    // Each style lists two cells of its pattern that must be set and two that must stay clear.
    // Horizontal, for example, covers (3, 0) and (7, 0) in row 0 but not (0, 1).
    for (const auto& c : cases) {
        for (const QPoint& point : c.covered) {
            EXPECT_TRUE(HatchCovers(c.style, point.x(), point.y())) << static_cast<int>(c.style);
        }
        for (const QPoint& point : c.open) {
            EXPECT_FALSE(HatchCovers(c.style, point.x(), point.y())) << static_cast<int>(c.style);
        }
    }
}

TEST(DibSectionLayout, RowsArePaddedBlueGreenRedAndReachableBottomUp) {
    // Three 3-byte pixels make 9 bytes, padded to 12 so rows align to 4 bytes. Row 3 from the top
    // is row 0 from the bottom, and its bytes read blue, green, red.
    DibSection image(3, 4, 11811, 11811);
    EXPECT_EQ(image.BytesPerRow(), 12);
    image.Image().setPixel(0, 3, qRgb(255, 0, 10));
    const std::uint8_t* bottom = image.BottomUpRow(0);
    EXPECT_EQ(bottom, image.TopDownRow(3));
    EXPECT_EQ(bottom[0], 10);
    EXPECT_EQ(bottom[1], 0);
    EXPECT_EQ(bottom[2], 255);
    EXPECT_EQ(image.PixelsPerMetreX(), 11811);
    // A zero dimension gives a null section, and without a resolution the pixels per metre are 0.
    EXPECT_TRUE(DibSection(0, 5).IsNull());
    EXPECT_EQ(DibSection(2, 2).PixelsPerMetreY(), 0);
}

// Blended once while unchanged; rows written afterwards are blended again,
// and a picture handed out earlier keeps what it showed.
TEST(DibSectionLayout, ThePictureAsDrawnIsKeptUntilItsRowsAreWritten) {
    DibSection picture(2, 1);
    picture.AddAlpha();
    picture.TopDownAlphaRow(0)[1] = 0;
    const QImage first = picture.ImageWithAlpha();
    // A second request with no rows written returns the same cached image, as its unchanged
    // cacheKey shows.
    EXPECT_EQ(picture.ImageWithAlpha().cacheKey(), first.cacheKey());
    EXPECT_EQ(qAlpha(first.pixel(1, 0)), 0);
    // Writing a colour row or an alpha row makes the next image show the new value, while first
    // keeps the values it was handed out with.
    picture.TopDownRow(0)[0] = 200;
    EXPECT_EQ(qBlue(picture.ImageWithAlpha().pixel(0, 0)), 200);
    picture.TopDownAlphaRow(0)[1] = 255;
    EXPECT_EQ(qAlpha(picture.ImageWithAlpha().pixel(1, 0)), 255);
    EXPECT_EQ(qAlpha(first.pixel(1, 0)), 0);
    EXPECT_EQ(qBlue(first.pixel(0, 0)), 0);
}

TEST(DeviceCapabilities, ReportPixelsResolutionAndMillimetres) {
    DibSection image(600, 300, 11811, 11811);
    const DeviceContext dc(image);
    // 11811 pixels per metre is 300 per inch (11811 x 0.0254, rounded). 600 pixels at 11.811 per
    // millimetre is 50.8 mm, reported as 51, and 300 pixels is 25.4 mm, reported as 25.
    const DeviceCaps caps = dc.GetDeviceCaps();
    EXPECT_EQ(caps.widthPixels, 600);
    EXPECT_EQ(caps.heightPixels, 300);
    EXPECT_EQ(caps.pixelsPerInchX, 300);
    EXPECT_EQ(caps.pixelsPerInchY, 300);
    EXPECT_NEAR(caps.widthMillimetres, 51, 1);
    EXPECT_NEAR(caps.heightMillimetres, 25, 1);
}

// Writes only what the frame reader needs into an 88-byte header: record type 1, size 88, the
// frame's four corners at 24..36 and the signature at 40. Everything else is zero.
QByteArray MetafileHeader(qint32 left, qint32 top, qint32 right, qint32 bottom) {
    QByteArray bytes(88, '\0');
    const auto put = [&bytes](int offset, quint32 value) {
        qToLittleEndian(value, bytes.data() + offset);
    };
    put(0, 1);
    put(4, 88);
    put(24, static_cast<quint32>(left));
    put(28, static_cast<quint32>(top));
    put(32, static_cast<quint32>(right));
    put(36, static_cast<quint32>(bottom));
    put(40, 0x464D4520);
    return bytes;
}

TEST(EnhancedMetafileBytes, KeptUnchangedWithTheFrameReadable) {
    const QByteArray bytes = MetafileHeader(-10, 0, 2000, 1500) + QByteArray("tail", 4);
    const EnhancedMetafile metafile(bytes);
    EXPECT_EQ(metafile.Bytes(), bytes);
    ASSERT_TRUE(metafile.Frame().has_value());
    EXPECT_EQ(*metafile.Frame(), QRect(QPoint(-10, 0), QPoint(2000, 1500)));
    // Fewer bytes than a header, or a wrong signature, leave the frame unknown.
    EXPECT_FALSE(EnhancedMetafile(QByteArray("short")).Frame().has_value());
    QByteArray wrongSignature = MetafileHeader(0, 0, 1, 1);
    wrongSignature[40] = 'X';
    EXPECT_FALSE(EnhancedMetafile(wrongSignature).Frame().has_value());
}

TEST(VectorRecordingTarget, RecordsDrawingAsSvg) {
    // The device context lives in its own block and ends before the recorded bytes are examined.
    // The colour 0x0000FF appears in the SVG as #ff0000.
    VectorRecording recording(QSize(200, 100), 96);
    {
        DeviceContext dc(recording.Target());
        EXPECT_EQ(dc.GetDeviceCaps().widthPixels, 200);
        dc.SelectBrush(Brush::Solid(ScreenColour(0x0000FF)));
        dc.Rectangle(10, 10, 50, 50);
    }
    EXPECT_TRUE(recording.Bytes().contains("<svg"));
    EXPECT_TRUE(recording.Bytes().contains("#ff0000"));
}

TEST(TypedPathConversion, RoundTripsThroughThePainterPath) {
    // Three Bezier points in a row make one cubic segment. The close flag rides on the last point
    // of the first figure, and a second, open figure follows.
    const TypedPath figure = {
        {{0, 0}, kPathMoveTo},    {{10, 0}, kPathLineTo},
        {{10, 5}, kPathBezierTo}, {{5, 10}, kPathBezierTo},
        {{0, 10}, kPathBezierTo}, {{0, 0}, kPathLineTo | kPathCloseFigure},
        {{20, 20}, kPathMoveTo},  {{30, 20}, kPathLineTo},
    };
    EXPECT_EQ(FromPainterPath(ToPainterPath(figure), false), figure);
}

TEST(TypedPathConversion, IncompleteBezierRunIsDrawnAsLines) {
    // Two Bezier points cannot form a cubic, so both come back as straight lines.
    const TypedPath broken = {
        {{0, 0}, kPathMoveTo}, {{10, 0}, kPathBezierTo}, {{10, 10}, kPathBezierTo}};
    const TypedPath expected = {
        {{0, 0}, kPathMoveTo}, {{10, 0}, kPathLineTo}, {{10, 10}, kPathLineTo}};
    EXPECT_EQ(FromPainterPath(ToPainterPath(broken), false), expected);
}

} // namespace
