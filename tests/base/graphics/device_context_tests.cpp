// A small test picture drawn through the device context, checked at the
// pixels that the calls decide.
#include "base/graphics/device_context.h"
#include "base/graphics/dib_section.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Red occupies the low byte of a ScreenColour, so kRed is 0x0000FF and kBlue is 0xFF0000.
constexpr ScreenColour kBlack{0x00000000};
constexpr ScreenColour kRed{0x000000FF};
constexpr ScreenColour kBlue{0x00FF0000};

class Picture : public ::testing::Test {
protected:
    // Every test starts from a 240x200 DibSection filled white, so any non-white pixel was drawn
    // by the test.
    Picture() : image_(240, 200) { image_.Image().fill(Qt::white); }

    QRgb At(int x, int y) const { return image_.Image().pixel(x, y); }
    // Dark means a grey level below 128. Antialiased edge pixels therefore count only when they
    // are at least half inked.
    bool IsDark(int x, int y) const { return qGray(At(x, y)) < 128; }
    // The rows (or columns) in [from, to) where any pixel of the band is dark.
    std::vector<int> DarkColumns(int top, int bottom) const {
        // Each column is listed at most once, in increasing order, because the scan breaks at the
        // first dark pixel in the band.
        std::vector<int> columns;
        for (int x = 0; x < image_.Width(); ++x) {
            for (int y = top; y < bottom; ++y) {
                if (IsDark(x, y)) {
                    columns.push_back(x);
                    break;
                }
            }
        }
        return columns;
    }
    std::vector<int> DarkRows(int left, int right) const {
        // This is the transpose of DarkColumns: rows in increasing order where any pixel of
        // columns [left, right) is dark.
        std::vector<int> rows;
        for (int y = 0; y < image_.Height(); ++y) {
            for (int x = left; x < right; ++x) {
                if (IsDark(x, y)) {
                    rows.push_back(y);
                    break;
                }
            }
        }
        return rows;
    }

    DibSection image_;
};

// The first positions of runs of consecutive values.
std::vector<int> RunStarts(const std::vector<int>& values) {
    std::vector<int> starts;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A run starts at the first value and wherever a value is not its predecessor plus one.
        // For example, {3, 4, 5, 9, 10} gives {3, 9}.
        if (i == 0 || values[i] != values[i - 1] + 1) {
            starts.push_back(values[i]);
        }
    }
    return starts;
}

// Only height, escapement and face are set here. A negative height asks for the character height,
// and escapement is in tenths of a degree, so 900 is a 90-degree turn.
LOGFONTW ArialOf(int height, int escapement = 0) {
    LOGFONTW description;
    description.lfHeight = height;
    description.lfEscapement = escapement;
    SetFaceName(description, QStringLiteral("Arial"));
    return description;
}

// The {8, 8} pattern is measured in pixels from the line's start and is not scaled by pen width.
// Both lines have dashes at 10..17 and gaps at 18..25. The 3-pixel line, centred on y 30, also
// covers y 31, while the 1-pixel line at y 10 leaves y 11 white.
TEST_F(Picture, DashedPenDrawsDashesAndGapsInPixels) {
    {
        // Pixels are read only after this block ends and the context is destroyed. Each test
        // follows the same pattern.
        DeviceContext dc(image_);
        dc.SelectPen(Pen(1, kBlack, {8, 8}));
        dc.MoveTo(QPoint(10, 10));
        dc.LineTo(QPoint(110, 10));
        dc.SelectPen(Pen(3, kBlack, {8, 8}));
        dc.MoveTo(QPoint(10, 30));
        dc.LineTo(QPoint(110, 30));
    }
    // Dashes at 10..17, 26..33, ...; gaps at 18..25, 34..41, ...
    for (const int y : {10, 30}) {
        EXPECT_TRUE(IsDark(13, y)) << y;
        EXPECT_FALSE(IsDark(22, y)) << y;
        EXPECT_TRUE(IsDark(29, y)) << y;
        EXPECT_FALSE(IsDark(38, y)) << y;
        EXPECT_TRUE(IsDark(45, y)) << y;
    }
    EXPECT_TRUE(IsDark(13, 31));
    EXPECT_FALSE(IsDark(13, 11));
}

// Hatch lines repeat every 8 pixels, counted from the brush origin and not from the shape's
// corner. With origin y 3, the blue rows are 27, 35, and so on. With origin x 125, the red columns
// include 117, because (117 - 125) % 8 is 0 in C++.
TEST_F(Picture, HatchKeepsItsPixelCellFromTheBrushOrigin) {
    {
        DeviceContext dc(image_);
        // With a null pen, the rectangles are brush fill only, so no outline pixel disturbs the
        // hatch pattern.
        dc.SelectPen(Pen(PenKind::Null, 0, kBlack));
        dc.SelectBrush(Brush::Hatch(HatchStyle::Horizontal, kBlue));
        dc.SetBrushOrigin(QPoint(0, 3));
        dc.Rectangle(20, 20, 100, 100);
        dc.SelectBrush(Brush::Hatch(HatchStyle::Vertical, kRed));
        dc.SetBrushOrigin(QPoint(125, 0));
        // A transparent background leaves the pixels between hatch lines untouched, so they stay
        // the fixture's white.
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.Rectangle(110, 20, 200, 100);
    }
    for (int y = 20; y < 100; ++y) {
        const QRgb expected = (y - 3) % 8 == 0 ? qRgb(0, 0, 255) : qRgb(255, 255, 255);
        ASSERT_EQ(At(50, y), expected) << y;
    }
    for (int x = 110; x < 200; ++x) {
        const QRgb expected = (x - 125) % 8 == 0 ? qRgb(255, 0, 0) : qRgb(255, 255, 255);
        ASSERT_EQ(At(x, 60), expected) << x;
    }
    // Row 100 is the rectangle's bottom edge, which is not filled.
    EXPECT_EQ(At(50, 100), qRgb(255, 255, 255));
}

// The box (l, t, r, b) covers columns l..r-1 and rows t..b-1; a 1-pixel pen
// outlines the outermost of them and a wider pen is centred there.
TEST(ShapeGeometry, BoxesCoverTheirPixelsWithoutTheRightAndBottomEdges) {
    enum class Shape { Rectangle, Ellipse };
    // Corners as given to the call, or (for the inked extent) the first and
    // last pixel columns and rows. An ellipse meets its box only at the
    // middles of the sides, where rounding may leave out a pixel.
    struct Box {
        int left, top, right, bottom;
    };
    struct Sample {
        int x, y;
        QRgb colour;
    };
    struct Case {
        const char* name;
        Shape shape;
        int penWidth; // -1 draws without a pen
        Box corners;
        Box inked;
        // This is the number of pixels by which each side of the inked extent may fall inside the
        // expected one. It is 1 for ellipses, whose sides are touched only near their middles.
        int slack;
        std::vector<Sample> samples;
    };
    // Outline pixels are expected black and fill pixels red.
    const QRgb k = qRgb(0, 0, 0);
    const QRgb r = qRgb(255, 0, 0);
    using enum Shape;
    // clang-format off
    const Case cases[] = {
        {"rectangle, 1-pixel pen", Rectangle, 1, {10, 10, 20, 20}, {10, 10, 19, 19}, 0,
         {{10, 15, k}, {19, 15, k}, {15, 10, k}, {15, 19, k}, {11, 11, r}, {18, 18, r}}},
        {"rectangle, corners reversed", Rectangle, 1, {20, 20, 10, 10}, {10, 10, 19, 19}, 0,
         {{19, 19, k}, {18, 18, r}}},
        {"rectangle, pen width 0", Rectangle, 0, {10, 10, 20, 20}, {10, 10, 19, 19}, 0,
         {{19, 15, k}, {15, 19, k}, {18, 18, r}}},
        {"rectangle without a pen", Rectangle, -1, {10, 10, 20, 20}, {10, 10, 19, 19}, 0,
         {{10, 10, r}, {19, 19, r}}},
        {"rectangle, 3-pixel pen", Rectangle, 3, {10, 10, 30, 30}, {9, 9, 30, 30}, 0,
         {{9, 20, k}, {11, 20, k}, {28, 20, k}, {30, 20, k}, {20, 9, k}, {20, 30, k},
          {12, 12, r}, {27, 27, r}}},
        {"rectangle one pixel wide", Rectangle, 1, {10, 10, 11, 20}, {10, 10, 10, 19}, 0,
         {{10, 15, k}}},
        {"ellipse, 1-pixel pen", Ellipse, 1, {10, 10, 30, 20}, {10, 10, 29, 19}, 1,
         {{10, 15, k}, {29, 15, k}, {20, 10, k}, {20, 19, k}, {20, 15, r}}},
        {"ellipse without a pen", Ellipse, -1, {10, 10, 30, 20}, {10, 10, 29, 19}, 1,
         {{10, 15, r}, {29, 15, r}, {20, 15, r}}},
        {"ellipse, 3-pixel pen", Ellipse, 3, {10, 10, 30, 30}, {9, 9, 30, 30}, 1,
         {{9, 20, k}, {30, 20, k}, {20, 9, k}, {20, 30, k}, {20, 20, r}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case draws on its own 48x48 white image, so the inked extent belongs to that case's
        // shape alone.
        QImage image(48, 48, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            DeviceContext dc(image);
            // A negative width selects a null pen. Width 0 is drawn like a 1-pixel solid pen, as
            // the "pen width 0" case expects.
            dc.SelectPen(c.penWidth < 0 ? Pen(PenKind::Null, 0, kBlack)
                                        : Pen(PenKind::Solid, c.penWidth, kBlack));
            dc.SelectBrush(Brush::Solid(kRed));
            const Box& box = c.corners;
            if (c.shape == Rectangle) {
                // Reversed corners are normalised, so (20, 20, 10, 10) inks the same 10..19 box as
                // (10, 10, 20, 20).
                dc.Rectangle(box.left, box.top, box.right, box.bottom);
            } else {
                dc.Ellipse(box.left, box.top, box.right, box.bottom);
            }
        }
        QRect inked;
        // The inked QRect starts null, and the first union with a pixel yields that pixel alone.
        // The result is the bounding box of every non-white pixel.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    inked |= QRect(x, y, 1, 1);
                }
            }
        }
        // A QRect built from two points includes both, so (10, 10)-(19, 19) is 10x10 pixels.
        const QRect outer(QPoint(c.inked.left, c.inked.top), QPoint(c.inked.right, c.inked.bottom));
        EXPECT_TRUE(outer.contains(inked))
            << inked.left() << "," << inked.top() << " " << inked.right() << "," << inked.bottom();
        // For the 3-pixel rectangle, the pen is centred on the outermost pixels 10 and 29,
        // covering 9..11 and 28..30. Hence the expected extent is 9..30, and the fill begins at
        // 12.
        EXPECT_TRUE(inked.contains(outer.adjusted(c.slack, c.slack, -c.slack, -c.slack)));
        for (const Sample& sample : c.samples) {
            EXPECT_EQ(image.pixel(sample.x, sample.y), sample.colour)
                << sample.x << "," << sample.y;
        }
    }
}

TEST_F(Picture, WindingFillFillsTheStarsCentre) {
    // The five points trace a pentagram whose edges cross around a central pentagon.
    const std::vector<QPoint> star = {{60, 10}, {90, 100}, {15, 45}, {105, 45}, {30, 100}};
    {
        DeviceContext dc(image_);
        dc.SelectPen(Pen(PenKind::Null, 0, kBlack));
        dc.SelectBrush(Brush::Solid(kBlack));
        // Under winding fill, the central pentagon has winding number 2 and is filled. Alternate
        // fill counts two crossings there and leaves it empty. The arm at (60, 30) is filled in
        // both modes.
        dc.SetPolyFillMode(PolyFillMode::Winding);
        dc.Polygon(star);
        // The copy is shifted 120 pixels right, so (180, 60) is the centre of the alternate-filled
        // star.
        std::vector<QPoint> moved = star;
        for (QPoint& point : moved) {
            point += QPoint(120, 0);
        }
        dc.SetPolyFillMode(PolyFillMode::Alternate);
        dc.Polygon(moved);
    }
    EXPECT_TRUE(IsDark(60, 60));
    EXPECT_FALSE(IsDark(180, 60));
    EXPECT_TRUE(IsDark(60, 30));
    EXPECT_TRUE(IsDark(180, 30));
}

TEST_F(Picture, TextTakesTheGivenAdvancesAtItsBottomLeftAnchor) {
    const DeviceFont font(ArialOf(-40));
    {
        DeviceContext dc(image_);
        dc.SelectFont(font);
        // With the Bottom anchor, y 120 is the bottom of the text cell, so the baseline lies one
        // descent above it.
        dc.SetTextAnchor(TextAnchor::Bottom);
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        const int advances[] = {50, 70, 10};
        // The glyph origins fall at 20, 70 and 140, and each stroke begins one left bearing (the a
        // width) after its origin.
        dc.ExtTextOut(20, 120, QStringLiteral("III"), advances);
    }
    const std::vector<int> starts = RunStarts(DarkColumns(60, 120));
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1] - starts[0], 50);
    EXPECT_EQ(starts[2] - starts[1], 70);
    EXPECT_NEAR(starts[0], 20 + font.CharAbcWidths(u'I').a, 1);
    // The descent lies above the anchor line, and nothing is drawn below it.
    const std::vector<int> rows = DarkRows(0, image_.Width());
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.back(), 120);
    // "I" has no descender, so its lowest inked row sits one descent plus one pixel above the
    // anchor line.
    EXPECT_NEAR(rows.back(), 120 - font.Descent() - 1, 1);
}

TEST_F(Picture, TurnedTextRunsUpwards) {
    {
        DeviceContext dc(image_);
        // Escapement 900 turns the text 90 degrees counter-clockwise. Advances then move up the
        // image, and the glyph heights extend leftward from x 100.
        dc.SelectFont(DeviceFont(ArialOf(-40, 900)));
        dc.SetTextAnchor(TextAnchor::Bottom);
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        const int advances[] = {60, 60};
        dc.ExtTextOut(100, 180, QStringLiteral("II"), advances);
    }
    // Turned counter-clockwise: the glyphs stack upwards and lie left of x.
    const std::vector<int> starts = RunStarts(DarkRows(0, image_.Width()));
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[1] - starts[0], 60, 1);
    EXPECT_LT(starts[1], 180);
    const std::vector<int> columns = DarkColumns(0, image_.Height());
    ASSERT_FALSE(columns.empty());
    EXPECT_LE(columns.back(), 100);
    // The glyphs are 40 pixels high, so their columns must stay within (60, 100].
    EXPECT_GT(columns.front(), 60);
}

// Positioned runs must put every glyph on the pixels that drawing each
// character on its own at its offset gives, including characters that only
// the system's fallback fonts have.
TEST(PlacedText, DrawsTheSamePixelsAsOneCharacterAtATime) {
    struct Case {
        const char* name;
        const char* face;
        int height;
        int escapement;
        int weight;
        QString text;
        std::vector<int> advances;
    };
    const Case cases[] = {
        {"latin", "Arial", -30, 0, 400, QStringLiteral("AbgQ y"), {25, 31, 17, 40, 9, 22}},
        {"chinese", "黑体", -26, 0, 700, QStringLiteral("名片设计"), {30, 27, 33, 30}},
        {"turned", "黑体", -24, 900, 400, QStringLiteral("电话Tel"), {28, 28, 15, 13, 9}},
        {"fallback", "Arial", -28, 0, 400, QStringLiteral("A中B"), {30, 32, 20}},
        {"surrogate pair", "Arial", -28, 0, 400, QStringLiteral("x\U0001F600y"), {20, 0, 35, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LOGFONTW description = ArialOf(c.height, c.escapement);
        description.lfWeight = c.weight;
        SetFaceName(description, QString::fromUtf8(c.face));
        const DeviceFont font(description);
        const QPoint anchor(40, 150);

        QImage placed(240, 200, QImage::Format_RGB32);
        placed.fill(Qt::white);
        {
            DeviceContext dc(placed);
            dc.SelectFont(font);
            dc.SetTextColour(kBlue);
            // The Baseline anchor makes the anchor the pen position that QPainter::drawText uses,
            // so the two drawings share an origin.
            dc.SetTextAnchor(TextAnchor::Baseline);
            dc.SetBackgroundMode(BackgroundMode::Transparent);
            dc.ExtTextOut(anchor.x(), anchor.y(), c.text, c.advances);
        }

        QImage expected(placed.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.translate(anchor);
            // Qt rotates clockwise for positive angles in y-down coordinates. Negating the
            // escapement turns the text counter-clockwise, as ExtTextOut does.
            painter.rotate(-c.escapement / 10.0);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.setFont(font.Font());
            painter.setPen(QColor(0, 0, 255));
            int offset = 0;
            // A high surrogate is drawn together with its low partner as one character, and both
            // of their advances are added. For "x😀y", the offsets are 0, 20 and 55.
            for (qsizetype i = 0; i < c.text.size(); ++i) {
                const bool pair = c.text[i].isHighSurrogate();
                painter.drawText(QPoint(offset, 0), c.text.mid(i, pair ? 2 : 1));
                offset += c.advances[static_cast<std::size_t>(i)];
                if (pair) {
                    offset += c.advances[static_cast<std::size_t>(++i)];
                }
            }
        }
        QImage blank(placed.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        // This guards against both images being blank, which would make the equality below pass
        // trivially.
        ASSERT_NE(expected, blank) << "nothing drawn";
        // Equality is exact for every pixel, including antialiased edges.
        EXPECT_EQ(placed, expected);
    }
}

// An underline or strike-out runs on under the gaps that wide advances leave
// between the characters.
TEST_F(Picture, DecorationsRunAcrossTheWholeText) {
    LOGFONTW underlined = ArialOf(-40);
    underlined.lfUnderline = 1;
    LOGFONTW struck = ArialOf(-40);
    struck.lfStrikeOut = 1;
    // The first "I" is drawn at 20 and the second at 90, leaving a 70-pixel gap that only the
    // decoration line can cover.
    const int advances[] = {70, 10};
    {
        DeviceContext dc(image_);
        dc.SetTextAnchor(TextAnchor::Baseline);
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.SelectFont(DeviceFont(underlined));
        dc.ExtTextOut(20, 60, QStringLiteral("II"), advances);
        dc.SelectFont(DeviceFont(struck));
        dc.ExtTextOut(20, 150, QStringLiteral("II"), advances);
    }
    // Halfway between the two strokes of the I's only the lines are drawn:
    // the underline just below the first baseline, the strike-out above the
    // second.
    const std::vector<int> rows = DarkRows(55, 56);
    // The range is half-open, [from, to).
    const auto anyRowIn = [&rows](int from, int to) {
        return std::any_of(rows.begin(), rows.end(),
                           [from, to](int row) { return row >= from && row < to; });
    };
    // In column 55, the underline must lie in 60..69, just below the baseline at 60. The
    // strike-out must lie in 120..149, above the baseline at 150. No other row may be dark.
    EXPECT_FALSE(anyRowIn(0, 60));
    EXPECT_TRUE(anyRowIn(60, 70));
    EXPECT_FALSE(anyRowIn(70, 120));
    EXPECT_TRUE(anyRowIn(120, 150));
    EXPECT_FALSE(anyRowIn(150, image_.Height()));
}

TEST_F(Picture, OpaqueTextFillsItsCell) {
    const DeviceFont font(ArialOf(-20));
    {
        DeviceContext dc(image_);
        dc.SelectFont(font);
        dc.SetBackgroundColour(kBlue);
        dc.SetTextColour(kRed);
        // Even a space fills its whole cell with the background colour, because the background
        // mode is left opaque. The anchor is left at the Top, so the cell spans y 10 to 10 +
        // CellHeight - 1.
        dc.TextOut(10, 10, QStringLiteral(" "));
    }
    EXPECT_EQ(At(11, 11), qRgb(0, 0, 255));
    // One row past the cell's end stays white, which leaves a pixel of margin for rounding.
    EXPECT_EQ(At(11, 10 + font.CellHeight() + 1), qRgb(255, 255, 255));
}

TEST_F(Picture, StretchedBitmapIsMirroredByNegativeExtents) {
    // Source columns 0 and 1 are red, and columns 2 and 3 are blue.
    DibSection source(4, 2);
    source.Image().fill(Qt::red);
    for (int y = 0; y < 2; ++y) {
        source.Image().setPixel(2, y, qRgb(0, 0, 255));
        source.Image().setPixel(3, y, qRgb(0, 0, 255));
    }
    {
        DeviceContext dc(image_);
        // A width of -40 at x 100 fills x 60..99 with source column 0 at the right edge. Blue then
        // shows on the left and red on the right.
        dc.StretchBlt(100, 50, -40, 20, source, 0, 0, 4, 2);
        dc.StretchBlt(100, 100, 40, 20, source, 0, 0, 4, 2);
    }
    // Mirrored into x 60..99.
    EXPECT_EQ(At(65, 60), qRgb(0, 0, 255));
    EXPECT_EQ(At(95, 60), qRgb(255, 0, 0));
    EXPECT_EQ(At(59, 60), qRgb(255, 255, 255));
    EXPECT_EQ(At(100, 60), qRgb(255, 255, 255));
    // A height of 20 from y 50 covers rows 50..69, so row 70 stays white.
    EXPECT_EQ(At(65, 70), qRgb(255, 255, 255));
    // Unmirrored into x 100..139.
    EXPECT_EQ(At(105, 110), qRgb(255, 0, 0));
    EXPECT_EQ(At(135, 110), qRgb(0, 0, 255));
}

TEST_F(Picture, ReductionSmoothsAndCopyIsExact) {
    DibSection stripes(8, 8);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            // Even columns are black and odd columns white, so picking any single pixel would give
            // pure black or white instead of grey.
            stripes.Image().setPixel(x, y, x % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    {
        DeviceContext dc(image_);
        // Halving 8x8 to 4x4 blends each pair of black and white columns. The test expects grey
        // within 40 of 128.
        dc.StretchBlt(10, 10, 4, 4, stripes, 0, 0, 8, 8);
        // BitBlt copies unscaled: source columns 1 (white) and 2 (black) land at x 50 and 51.
        // Column 52 and row 12 stay untouched.
        dc.BitBlt(50, 10, 2, 2, stripes, 1, 0);
    }
    EXPECT_NEAR(qGray(At(11, 11)), 128, 40);
    EXPECT_EQ(At(50, 10), qRgb(255, 255, 255));
    EXPECT_EQ(At(51, 10), qRgb(0, 0, 0));
    EXPECT_EQ(At(52, 10), qRgb(255, 255, 255));
    EXPECT_EQ(At(50, 12), qRgb(255, 255, 255));
}

TEST_F(Picture, NotXorPenInvertsAndUndoesItself) {
    image_.Image().fill(Qt::white);
    // The left 120 columns are made black, so the line crosses both black and white pixels.
    for (int x = 0; x < 120; ++x) {
        for (int y = 0; y < image_.Height(); ++y) {
            image_.Image().setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    const QImage before = image_.Image().copy();
    {
        DeviceContext dc(image_);
        // NotXorPen with a black pen computes NOT(destination XOR 0). This inverts each pixel, so
        // a second identical line restores the image exactly.
        dc.SetDrawMode(DrawMode::NotXorPen);
        dc.SelectPen(Pen(PenKind::Solid, 1, kBlack));
        dc.MoveTo(QPoint(20, 50));
        dc.LineTo(QPoint(220, 50));
    }
    EXPECT_EQ(At(60, 50), qRgb(255, 255, 255));
    EXPECT_EQ(At(160, 50), qRgb(0, 0, 0));
    {
        DeviceContext dc(image_);
        dc.SetDrawMode(DrawMode::NotXorPen);
        dc.SelectPen(Pen(PenKind::Solid, 1, kBlack));
        dc.MoveTo(QPoint(20, 50));
        dc.LineTo(QPoint(220, 50));
    }
    EXPECT_EQ(image_.Image(), before);
}

TEST_F(Picture, RestoreUndoesEverySelectionSinceTheSave) {
    {
        DeviceContext dc(image_);
        dc.SelectPen(Pen(PenKind::Solid, 1, kRed));
        // Save levels count from 1, and each SaveDC returns the new depth.
        const int level = dc.SaveDC();
        EXPECT_EQ(level, 1);
        dc.SelectPen(Pen(PenKind::Solid, 1, kBlue));
        dc.SetTextAnchor(TextAnchor::Bottom);
        EXPECT_EQ(dc.SaveDC(), 2);
        dc.SelectPen(Pen(PenKind::Null, 1, kBlue));
        // RestoreDC(-1) returns to the most recent save, so the blue pen draws the line at y 10.
        EXPECT_TRUE(dc.RestoreDC(-1));
        dc.MoveTo(QPoint(10, 10));
        dc.LineTo(QPoint(50, 10));
        // Restoring to level 1 also drops level 2 and brings back the red pen and the Top anchor.
        // The stack is then empty, so further restores return false.
        EXPECT_TRUE(dc.RestoreDC(level));
        EXPECT_EQ(dc.GetTextAnchor(), TextAnchor::Top);
        dc.MoveTo(QPoint(10, 20));
        dc.LineTo(QPoint(50, 20));
        EXPECT_FALSE(dc.RestoreDC(1));
        EXPECT_FALSE(dc.RestoreDC(-1));
    }
    EXPECT_EQ(At(30, 10), qRgb(0, 0, 255));
    EXPECT_EQ(At(30, 20), qRgb(255, 0, 0));
}

TEST_F(Picture, RecordedPathIsStrokedAndFilled) {
    // The three BezierTo points form a single cubic: control points (100, 60) and (60, 100),
    // ending at (20, 100). The close flag joins the figure back to (20, 20).
    const TypedPoint triangle[] = {
        {{20, 20}, kPathMoveTo},
        {{100, 20}, kPathLineTo},
        {{100, 60}, kPathBezierTo},
        {{60, 100}, kPathBezierTo},
        {{20, 100}, kPathBezierTo | kPathCloseFigure},
    };
    {
        DeviceContext dc(image_);
        dc.BeginPath();
        dc.PolyDraw(triangle);
        dc.EndPath();
        // GetPath returns the recorded points and codes unchanged.
        EXPECT_EQ(dc.GetPath(), TypedPath(std::begin(triangle), std::end(triangle)));
        dc.SelectPen(Pen(PenKind::Solid, 3, kRed));
        dc.SelectBrush(Brush::Solid(kBlue));
        dc.StrokeAndFillPath();
        // Stroking and filling consumes the path, so it is empty afterwards.
        EXPECT_TRUE(dc.GetPath().empty());
    }
    EXPECT_EQ(At(50, 50), qRgb(0, 0, 255));
    // The 3-pixel red pen covers the straight left and top edges. The blue fill shows inside them.
    EXPECT_EQ(At(20, 60), qRgb(255, 0, 0));
    EXPECT_EQ(At(60, 20), qRgb(255, 0, 0));
    EXPECT_EQ(At(110, 110), qRgb(255, 255, 255));
}

TEST_F(Picture, TextOutlineIsTypedFiguresOfLinesAndCubics) {
    DeviceContext dc(image_);
    dc.SelectFont(DeviceFont(ArialOf(-100)));
    dc.SetTextAnchor(TextAnchor::Bottom);
    dc.BeginPath();
    // Between BeginPath and EndPath, TextOut records the glyph outlines instead of inking them.
    // This is why (40, 100) stays light.
    dc.TextOut(10, 150, QStringLiteral("O"));
    dc.EndPath();
    const TypedPath& path = dc.GetPath();
    ASSERT_FALSE(path.empty());
    int figures = 0;
    int bezierRun = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The close flag is masked off to leave the point's kind.
        const int kind = path[i].code & ~kPathCloseFigure;
        ASSERT_TRUE(kind == kPathMoveTo || kind == kPathLineTo || kind == kPathBezierTo) << i;
        if (kind == kPathMoveTo) {
            ++figures;
            // At each new figure, the preceding run of Bezier points must be whole cubics, so its
            // length is a multiple of three.
            EXPECT_EQ(bezierRun % 3, 0);
            // Every glyph figure is closed at its last point.
            if (i > 0) {
                EXPECT_TRUE(path[i - 1].code & kPathCloseFigure) << i;
            }
        }
        bezierRun = kind == kPathBezierTo ? bezierRun + 1 : 0;
        EXPECT_GE(path[i].point.y(), 150 - 100);
        EXPECT_LT(path[i].point.y(), 150);
    }
    // "O" has two contours, outer and inner. Under the Bottom anchor, all of their points lie in
    // the 100 rows above y 150.
    EXPECT_EQ(figures, 2);
    EXPECT_TRUE(path.back().code & kPathCloseFigure);
    EXPECT_FALSE(IsDark(40, 100));
}

} // namespace
