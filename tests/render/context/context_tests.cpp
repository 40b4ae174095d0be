// The drawing context: caches, font pairs, pens from line styles and fitted
// text with overbars, checked on a small picture.
#include "render/context/context.h"

#include "base/graphics/device_context.h"
#include "base/graphics/device_font.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Colour the helpers search for to find the bar that SpacedTextOut draws over a marked character.
constexpr QRgb kOverbar = 0xFFFF7F7F;

// Font description as a document stores it: the given height, width and face, at normal weight
// 400.
LOGFONTW StoredFont(int height, const QString& face = QStringLiteral("黑体"), int width = 0) {
    LOGFONTW font;
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfWeight = 400;
    SetFaceName(font, face);
    return font;
}

// Origin 0,0, so a design coordinate maps to a pixel by the zoom alone: design x becomes x × zoom
// pixels.
DesignTransform AtZoom(double zoom) {
    DesignTransform transform;
    transform.SetZoom(zoom);
    transform.SetOrigin(0.0, 0.0);
    return transform;
}

// Fixture with a 600 by 200 white picture for CContext to draw on, plus helpers that find drawn
// pixels by colour or by darkness.
class ContextPicture : public ::testing::Test {
protected:
    ContextPicture() : image_(600, 200, QImage::Format_RGB32) { image_.fill(Qt::white); }

    // Columns of one row that carry the given colour.
    std::vector<int> ColumnsOf(int row, QRgb colour) const {
        std::vector<int> columns;
        for (int x = 0; x < image_.width(); ++x) {
            if (image_.pixel(x, row) == colour) {
                columns.push_back(x);
            }
        }
        return columns;
    }
    // Rows that hold any pixel of the colour.
    std::vector<int> RowsOf(QRgb colour) const {
        std::vector<int> rows;
        for (int y = 0; y < image_.height(); ++y) {
            if (!ColumnsOf(y, colour).empty()) {
                rows.push_back(y);
            }
        }
        return rows;
    }
    // Columns from the first to the last that hold a dark pixel; 0 when none.
    int InkWidth() const {
        // Starts as an empty range, first past the right edge and last before the left, so a
        // picture with no dark pixel yields 0.
        int first = image_.width();
        int last = -1;
        for (int y = 0; y < image_.height(); ++y) {
            for (int x = 0; x < image_.width(); ++x) {
                if (qGray(image_.pixel(x, y)) < 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return last >= first ? last - first + 1 : 0;
    }
    bool AllWhite() const {
        for (int y = 0; y < image_.height(); ++y) {
            for (int x = 0; x < image_.width(); ++x) {
                // 0xFFFFFFFF is the untouched white of the fill, alpha included.
                if (image_.pixel(x, y) != 0xFFFFFFFF) {
                    return false;
                }
            }
        }
        return true;
    }

    QImage image_;
};

TEST(ContextFontTest, HeightsAreNeverZeroAndKeepTheirSign) {
    struct Case {
        int stored;
        double zoom;
        int display;
        int measuring;
    };
    // The measuring height is five times the stored one whatever the zoom. The display height is
    // stored × zoom but never 0: 1 × 0.5 gives 1, -1 × 0.5 gives -1, 40 × 0.01 = 0.4 gives 1, -16
    // × 2 gives -32. A stored 0 gives -1 on both fonts.
    const Case cases[] = {
        {1, 0.5, 1, 5},     {-1, 0.5, -1, -5},    {0, 0.5, -1, -1},
        {40, 0.01, 1, 200}, {-16, 2.0, -32, -80},
    };
    for (const Case& c : cases) {
        CContext context(AtZoom(c.zoom));
        // No font pair exists before the first selection.
        EXPECT_EQ(context.DisplayFont(), nullptr);
        context.SelectFont(StoredFont(c.stored), 3);
        ASSERT_NE(context.DisplayFont(), nullptr);
        EXPECT_EQ(context.DisplayFont()->Description().lfHeight, c.display) << c.stored;
        EXPECT_EQ(context.MeasuringFont()->Description().lfHeight, c.measuring) << c.stored;
    }
}

TEST(ContextFontTest, WidthsScaleAndVerticalDirectionsTurnTheFont) {
    LOGFONTW stored = StoredFont(-20);
    stored.lfWidth = 9;
    CContext context(AtZoom(0.5));
    context.SelectFont(stored, 0);
    // Width scales like height: 9 × 0.5 = 4.5 comes out as 4 on the display font, and 9 × 5 gives
    // 45 on the measuring font.
    EXPECT_EQ(context.DisplayFont()->Description().lfWidth, 4);
    EXPECT_EQ(context.MeasuringFont()->Description().lfWidth, 45);
    // Direction 0 gives escapement 900, a quarter turn in tenths of a degree; the display font
    // also gets fixed quality and output precision values.
    EXPECT_EQ(context.DisplayFont()->Description().lfEscapement, 900);
    EXPECT_EQ(context.DisplayFont()->Description().lfQuality, 4);
    EXPECT_EQ(context.DisplayFont()->Description().lfOutPrecision, 7);
    context.SelectFont(stored, 1);
    EXPECT_EQ(context.DisplayFont()->Description().lfEscapement, 900);
    context.SelectFont(stored, 2);
    EXPECT_EQ(context.DisplayFont()->Description().lfEscapement, 0);
    // Directions 0 and 1 give the same display description and share one entry; direction 2 adds
    // the second entry.
    EXPECT_EQ(context.FontCacheSize(), 2u);
}

TEST(ContextFontTest, EqualDisplayValuesShareOnePair) {
    CContext context(AtZoom(0.1));
    // At zoom 0.1, both -16 and -17 come to -2 on screen. The pair is keyed by the display
    // description, so the second selection reuses the first pair, measuring font included.
    context.SelectFont(StoredFont(-16), 3);
    LOGFONTW other = StoredFont(-17);
    SetFaceName(other, QStringLiteral("黑体"));
    context.SelectFont(other, 2);
    EXPECT_EQ(context.FontCacheSize(), 1u);
    // The measuring font is the first one's.
    EXPECT_EQ(context.MeasuringFont()->Description().lfHeight, -80);

    LOGFONTW upper = StoredFont(-30);
    SetFaceName(upper, QStringLiteral("DejaVu Sans"));
    LOGFONTW lower = StoredFont(-30);
    SetFaceName(lower, QStringLiteral("dejavu sans"));
    context.SelectFont(upper, 3);
    context.SelectFont(lower, 3);
    // Faces that differ only in letter case are different keys.
    EXPECT_EQ(context.FontCacheSize(), 2u);
}

TEST(ContextFontTest, KeysOrderByEscapementFirstAndIgnoreQuality) {
    LOGFONTW low = StoredFont(-50);
    LOGFONTW high = StoredFont(-10);
    high.lfEscapement = 900;
    // Escapement 0 orders before 900 here, and the reverse does not hold.
    const FontKeyLess less;
    EXPECT_TRUE(less(low, high));
    EXPECT_FALSE(less(high, low));
    LOGFONTW quality = low;
    quality.lfQuality = 3;
    quality.lfOutPrecision = 1;
    // Quality and output precision take no part in the order: neither font is less than the other,
    // so the two count as one key.
    EXPECT_FALSE(less(low, quality));
    EXPECT_FALSE(less(quality, low));
}

TEST(ContextMeasureTest, TextExtentIsMeasuredAtPrintResolution) {
    CContext context(AtZoom(0.3));
    context.SelectFont(StoredFont(-20), 3);
    const DesignPoint one = context.GetTextExtent(QStringLiteral("名"));
    EXPECT_GT(one.x, 10.0);
    EXPECT_GT(one.y, 19.0);
    // Measuring leaves the device's text anchor at the bottom.
    EXPECT_EQ(context.GetDC().GetTextAnchor(), TextAnchor::Bottom);
    // Backticks are not counted; zoom does not change design sizes.
    EXPECT_EQ(context.GetTextExtent(QStringLiteral("`名`名")).x, 2 * one.x);
    // The width is equal, not just close: the design width comes from the measuring font, whose
    // height does not depend on the zoom (see the height cases above).
    CContext zoomed(AtZoom(3.0));
    zoomed.SelectFont(StoredFont(-20), 3);
    EXPECT_EQ(zoomed.GetTextExtent(QStringLiteral("名")).x, one.x);
}

TEST(ContextMeasureTest, LongTextsAreMeasuredWhole) {
    CContext context(AtZoom(1.0));
    context.SelectFont(StoredFont(-10), 3);
    const double one = context.GetTextExtent(QStringLiteral("x")).x;
    // Exactly 400 widths of one x, so long text is measured in one piece, with nothing cut off or
    // rounded per character.
    EXPECT_DOUBLE_EQ(context.GetTextExtent(QString(400, QChar(u'x'))).x, 400 * one);
    // The trailing backtick marks nothing and adds no width, so 300 x's are also exactly 300
    // single widths on screen.
    const QSize pixels = context.GetPixelExtent(QString(300, QChar(u'x')) + u'`');
    EXPECT_EQ(pixels.width(), 300 * context.GetPixelExtent(QStringLiteral("x")).width());
}

// The selected pen and brush draw, equal keys share one cached pen or brush,
// and a monochrome context draws every colour black.
TEST_F(ContextPicture, SelectedPensAndBrushesDrawAndMonochromeDrawsThemBlack) {
    // Colours keep red in the low byte, as the expected QRgb values show: kRed draws 0xFFFF0000.
    constexpr ScreenColour kRed{0x0000FF};
    constexpr ScreenColour kGreen{0x00FF00};
    constexpr ScreenColour kBlue{0xFF0000};
    struct Case {
        int monochrome;
        QRgb line;
        QRgb box;
        QRgb hatch;
        std::size_t pens;
        std::size_t brushes;
    };
    // Cache counts in colour: the pens (0,3,green), (2,1,red), (0,3,red) and (5,1,default) make 4,
    // since the repeated (0,3,red) shares an entry; the brushes 0x123456/3, red/0, blue/0 and
    // green/5 make 4. In monochrome every colour is black, so the two (0,3) pens merge into 3
    // pens, and red/0 and blue/0 merge into 3 brushes.
    const Case cases[] = {
        {0, 0xFFFF0000, 0xFF0000FF, 0xFF00FF00, 4, 4},
        {1, 0xFF000000, 0xFF000000, 0xFF000000, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monochrome);
        image_.fill(Qt::white);
        std::size_t pens = 0;
        std::size_t brushes = 0;
        {
            // The contexts live only in this block: the cache sizes are copied out while they
            // exist, and the pixels are read after the block ends.
            DeviceContext device(image_);
            CContext context(device, AtZoom(1.0));
            context.monochrome = c.monochrome;
            context.SelectPen(0, 3, kGreen);
            context.SelectPen(2, 1, kRed);
            context.SelectPen(0, 3, kRed);
            context.SelectPen(0, 3, kRed);
            context.MoveTo(10.0, 10.0);
            context.LineTo(100.0, 10.0);

            context.SelectPen(5, 1, ScreenColour());
            context.SelectBrush(ScreenColour(0x123456), 3);
            context.SelectBrush(kRed, 0);
            context.SelectBrush(kBlue, 0);
            context.SelectBrush(kBlue, 0);
            context.Rectangle(DesignRect(10.0, 30.0, 60.0, 80.0));
            context.SelectBrush(kGreen, 5);
            context.Rectangle(DesignRect(100.0, 30.0, 180.0, 80.0));
            pens = context.PenCacheSize();
            brushes = context.BrushCacheSize();
        }
        EXPECT_EQ(pens, c.pens);
        EXPECT_EQ(brushes, c.brushes);
        // Row 13 stays white because the width 3 line along row 10 does not reach three rows below
        // it.
        EXPECT_EQ(image_.pixel(50, 10), c.line);
        EXPECT_EQ(image_.pixel(50, 13), 0xFFFFFFFF);
        EXPECT_EQ(image_.pixel(35, 55), c.box);
        // The cross hatch draws lines with white between them.
        int hatched = 0;
        // 60 pixels are sampled across the hatched box; between 1 and 39 of them in the hatch
        // colour means lines with gaps, not a solid fill.
        for (int x = 110; x < 170; ++x) {
            hatched += image_.pixel(x, 55) == c.hatch ? 1 : 0;
        }
        EXPECT_GT(hatched, 0);
        EXPECT_LT(hatched, 40);
        // Nothing a monochrome context draws carries a colour.
        for (int y = 0; c.monochrome != 0 && y < image_.height(); ++y) {
            for (int x = 0; x < image_.width(); ++x) {
                const QRgb pixel = image_.pixel(x, y);
                ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel))
                    << x << "," << y;
            }
        }
    }
}

TEST_F(ContextPicture, LineStylePensAreWholeDesignUnits) {
    struct Case {
        int thickness;
        int pixels;
    };
    // At zoom 10: 0.025 mm rounds to 0 units (1 pixel), 0.1 mm to 1 unit
    // (half away from zero), 0.3 mm to 2 units.
    const Case cases[] = {{250, 1}, {762, 1}, {1000, 10}, {3000, 20}};
    // Column 250 is design x 25, inside the line from 5 to 50, so the dark pixels counted down it
    // give the pen's width in pixels: 1 pixel for the thinnest cases, 10 pixels per unit at zoom
    // 10.
    for (const Case& c : cases) {
        image_.fill(Qt::white);
        {
            DeviceContext device(image_);
            CContext context(device, AtZoom(10.0));
            ListOfStyles style;
            style.lineStyle = 0;
            style.thickness = c.thickness;
            style.displayColour = ScreenColour();
            context.SelectLineStyle(style);
            context.MoveTo(5.0, 10.0);
            context.LineTo(50.0, 10.0);
        }
        int dark = 0;
        for (int y = 0; y < image_.height(); ++y) {
            dark += qGray(image_.pixel(250, y)) < 128 ? 1 : 0;
        }
        EXPECT_EQ(dark, c.pixels) << "thickness " << c.thickness;
    }
}

// A stored width equal to the face's average character width draws the face
// at its natural width: 12 is what a template made with 宋体 at -25 carries,
// 8 what one made with 黑体 at -16 carries, and a Latin face gets its own.
TEST_F(ContextPicture, StoredAverageWidthDrawsTheNaturalWidth) {
    struct Case {
        QString face;
        int height;
        int width;
        QString text;
    };
    const QString chinese = QStringLiteral("名片设计印刷");
    // Arial's average width is read from the face at the same height, so the third case needs no
    // fixed number.
    const int arialAverage =
        DeviceFont(StoredFont(-16, QStringLiteral("Arial"))).AverageCharWidth();
    const Case cases[] = {
        {QStringLiteral("宋体"), -25, 12, chinese},
        {QStringLiteral("黑体"), -16, 8, chinese},
        {QStringLiteral("Arial"), -16, arialAverage, QStringLiteral("Corvessa cards")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face.toStdString());
        // drawn[0] uses stored width 0, the face's own width; drawn[1] uses the stored average
        // width.
        int drawn[2] = {};
        for (int i = 0; i < 2; ++i) {
            image_.fill(Qt::white);
            {
                DeviceContext device(image_);
                CContext context(device, AtZoom(2.0));
                context.SelectFont(StoredFont(c.height, c.face, i == 0 ? 0 : c.width), 3);
                context.SpacedTextOut(c.text, 5.0, 80.0, 3, 0.0);
            }
            drawn[i] = InkWidth();
        }
        // Guards against an empty picture, where both widths being 0 would pass the next check.
        ASSERT_GT(drawn[0], 100);
        // The stored width must draw within 10 percent of the natural width.
        EXPECT_NEAR(drawn[1], drawn[0], 0.1 * drawn[0]) << "width " << c.width;
    }
}

TEST_F(ContextPicture, OverbarCoversOnlyTheMarkedCharacter) {
    int plainEnd = 0;
    {
        // A context with no device: UseMeasuringFont(false) makes GetPixelExtent give the screen
        // width of "a" at zoom 1, so the bar should begin at x 20 plus that width.
        CContext measuring(AtZoom(1.0));
        measuring.SelectFont(StoredFont(-40), 3);
        measuring.UseMeasuringFont(false);
        plainEnd = 20 + measuring.GetPixelExtent(QStringLiteral("a")).width();
    }
    {
        DeviceContext device(image_);
        CContext context(device, AtZoom(1.0));
        context.SelectFont(StoredFont(-40), 3);
        // The backtick marks b, the character after it.
        context.SpacedTextOut(QStringLiteral("a`bc"), 20.0, 120.0, 3, 0.0);
    }
    const std::vector<int> rows = RowsOf(kOverbar);
    ASSERT_EQ(rows.size(), 1u);
    // The bar lies above row 90, over the letters of the 40-high font drawn at y 120.
    EXPECT_LT(rows.front(), 120 - 30);
    const std::vector<int> columns = ColumnsOf(rows.front(), kOverbar);
    ASSERT_FALSE(columns.empty());
    // One unbroken bar starting after "a" and as wide as one letter.
    EXPECT_EQ(columns.back() - columns.front() + 1, static_cast<int>(columns.size()));
    EXPECT_NEAR(columns.front(), plainEnd, 2);
    EXPECT_GT(columns.size(), 10u);
    EXPECT_LT(columns.size(), 35u);
}

TEST_F(ContextPicture, OnlyBackticksOrNothingDrawsNothing) {
    // A null QString and a text made only of marks must both leave the picture white.
    for (const QString& text : {QString(), QStringLiteral("```")}) {
        DeviceContext device(image_);
        CContext context(device, AtZoom(1.0));
        context.SelectFont(StoredFont(-40), 3);
        context.SpacedTextOut(text, 20.0, 120.0, 3, 0.0);
    }
    EXPECT_TRUE(AllWhite());
}

// Marking every character puts one bar over the whole advance, which shows
// how closely the fitted advances follow the print-resolution widths.
TEST_F(ContextPicture, FittingKeepsTheTotalCloseToTheIdeal) {
    const QString text = QStringLiteral("Corvessa 名片 design, 1234567 wide");
    QString marked;
    // Every unit gets a backtick, so the bar spans the whole drawn advance.
    for (const QChar unit : text) {
        marked += u'`';
        marked += unit;
    }
    // Fractional zooms, so screen advances need not be whole pixels, and per-character rounding
    // could add up along the text.
    for (const double zoom : {0.37, 0.61, 1.13}) {
        image_.fill(Qt::white);
        double ideal = 0.0;
        {
            DeviceContext device(image_);
            CContext context(device, AtZoom(zoom));
            context.SelectFont(StoredFont(-28), 3);
            // The ideal is the print-resolution design width, turned into pixels by the zoom.
            ideal = context.GetTextExtent(text).x * zoom;
            context.SpacedTextOut(marked, 10.0, 150.0, 3, 0.0);
        }
        const std::vector<int> rows = RowsOf(kOverbar);
        ASSERT_EQ(rows.size(), 1u) << zoom;
        const std::vector<int> columns = ColumnsOf(rows.front(), kOverbar);
        const int drawn = columns.back() - columns.front();
        // The drawn span runs from the first bar column to the last; 6 pixels is the total error
        // allowed over the whole text.
        EXPECT_LE(std::abs(drawn - ideal), 6.0) << "zoom " << zoom << " ideal " << ideal;
    }
}

TEST_F(ContextPicture, LetterSpacingWidensEveryAdvance) {
    int widths[2] = {};
    for (int i = 0; i < 2; ++i) {
        image_.fill(Qt::white);
        {
            DeviceContext device(image_);
            CContext context(device, AtZoom(1.0));
            context.SelectFont(StoredFont(-20), 3);
            // Spacing of 0 and then 10 design units, which is 10 pixels at zoom 1.
            context.SpacedTextOut(QStringLiteral("`a`b`c`d"), 10.0, 150.0, 3, i * 10.0);
        }
        const std::vector<int> rows = RowsOf(kOverbar);
        ASSERT_EQ(rows.size(), 1u);
        const std::vector<int> columns = ColumnsOf(rows.front(), kOverbar);
        widths[i] = columns.back() - columns.front();
    }
    // Four marked letters, each widened by 10 pixels: 4 × 10 = 40.
    EXPECT_EQ(widths[1] - widths[0], 40);
}

TEST_F(ContextPicture, LongTextsAreDrawnWhole) {
    // 300 characters at zoom 0.3: the last one, marked, lies past the
    // 255th character.
    QString text(299, QChar(u'i'));
    text += QStringLiteral("`W");
    {
        DeviceContext device(image_);
        CContext context(device, AtZoom(0.3));
        context.SelectFont(StoredFont(-20), 3);
        // Design y 400 is pixel row 120 at zoom 0.3, inside the 200-row picture.
        context.SpacedTextOut(text, 0.0, 400.0, 3, 0.0);
    }
    EXPECT_EQ(RowsOf(kOverbar).size(), 1u);
}

TEST_F(ContextPicture, FilledPolygonAndPathUseTheFillBrush) {
    ListOfFillStyles fill;
    fill.fillIndex = 0;
    fill.displayColour = ScreenColour(0x0000FF);
    {
        DeviceContext device(image_);
        CContext context(device, AtZoom(1.0));
        // Outlines use this pen. Fills come from the fill style passed to each call, and a null
        // style leaves the inside unfilled.
        context.SelectPen(0, 1, ScreenColour());
        const std::vector<DesignPoint> triangle{{0, 0}, {80, 0}, {0, 80}};
        // The corners are offset by 10,10, which gives 10,10, 90,10 and 10,90.
        context.PolygonAt(triangle, 10.0, 10.0, &fill);
        const std::vector<PathPoint> curve{{0, 0, kSegmentMove},     {60, 0, kSegmentLine},
                                           {60, 30, kSegmentBezier}, {30, 60, kSegmentBezier},
                                           {0, 60, kSegmentBezier},  {0, 0, kSegmentCloseLine}};
        context.PathAt(curve, 200.0, 10.0, &fill);
        context.PathAt(curve, 400.0, 10.0, nullptr);
    }
    // (25,25) is inside the triangle; (80,80) is past its slanted side, where x + y = 100 in
    // pixels.
    EXPECT_EQ(image_.pixel(25, 25), 0xFFFF0000);
    EXPECT_EQ(image_.pixel(80, 80), 0xFFFFFFFF);
    EXPECT_EQ(image_.pixel(230, 40), 0xFFFF0000);
    EXPECT_EQ(image_.pixel(430, 40), 0xFFFFFFFF);
    // Row 10 is the top edge of the unfilled path, from x 400 to 460, so the pen still draws it.
    EXPECT_LT(qGray(image_.pixel(430, 10)), 128);
}

TEST_F(ContextPicture, TrackerFramesOutsideTheRectangle) {
    {
        DeviceContext device(image_);
        CContext context(device, AtZoom(1.0));
        // The corners are passed reversed, 150 before 50.
        context.DrawTracker(DesignRect(150.0, 150.0, 50.0, 50.0), FrameLine::kSolid);
    }
    // The mapped rectangle is 50..150: the frame lies one pixel outside it on
    // every side (columns and rows 49 and 151), the handles beyond it.
    struct Side {
        QPoint frame;
        QPoint inward;
    };
    const Side sides[] = {
        {{75, 49}, {0, 1}},
        {{75, 151}, {0, -1}},
        {{49, 75}, {1, 0}},
        {{151, 75}, {-1, 0}},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(testing::Message() << side.frame.x() << "," << side.frame.y());
        EXPECT_LT(qGray(image_.pixel(side.frame)), 128);
        EXPECT_EQ(image_.pixel(side.frame + side.inward), 0xFFFFFFFF);
        EXPECT_EQ(image_.pixel(side.frame - side.inward), 0xFFFFFFFF);
    }
    EXPECT_EQ(image_.pixel(100, 100), 0xFFFFFFFF);
    // The corner handles sit beyond the frame at 45,45 and 155,155, and none reaches inward to
    // 52,52.
    EXPECT_LT(qGray(image_.pixel(45, 45)), 128);
    EXPECT_LT(qGray(image_.pixel(155, 155)), 128);
    EXPECT_EQ(image_.pixel(52, 52), 0xFFFFFFFF);
}

TEST_F(ContextPicture, JunctionIsARedCircle) {
    {
        DeviceContext device(image_);
        CContext context(device, AtZoom(1.0));
        context.DrawJunction(99.0, 99.0);
    }
    // Radius 10 pixels around (99, 99), hollow.
    const std::vector<int> rows = RowsOf(0xFFFF0000);
    ASSERT_FALSE(rows.empty());
    EXPECT_NEAR(rows.front(), 89, 1);
    EXPECT_NEAR(rows.back(), 108, 1);
    EXPECT_EQ(image_.pixel(99, 99), 0xFFFFFFFF);
}

} // namespace
