// A small test picture drawn through the device context, checked at the
// pixels that the calls decide.
#include "render/platform/device_context.h"
#include "render/platform/dib_section.h"

#include <QColor>
#include <QPoint>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Colours keep red in the low byte: kRed draws qRgb(255, 0, 0) and kBlue draws qRgb(0, 0, 255) in
// the checks below.
constexpr ScreenColour kWhite = 0x00FFFFFF;
constexpr ScreenColour kBlack = 0x00000000;
constexpr ScreenColour kRed = 0x000000FF;
constexpr ScreenColour kBlue = 0x00FF0000;

class Picture : public ::testing::Test {
protected:
    // Every test draws on a 240 by 200 picture that starts white.
    Picture() : image_(240, 200) { image_.Image().fill(Qt::white); }

    QRgb At(int x, int y) const { return image_.Image().pixel(x, y); }
    // Dark means a grey level below 128.
    bool IsDark(int x, int y) const { return qGray(At(x, y)) < 128; }
    // The rows (or columns) in [from, to) where any pixel of the band is dark.
    std::vector<int> DarkColumns(int top, int bottom) const {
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
        if (i == 0 || values[i] != values[i - 1] + 1) {
            starts.push_back(values[i]);
        }
    }
    return starts;
}

// Arial at the given height, with the escapement in tenths of a degree.
LOGFONTW ArialOf(int height, int escapement = 0) {
    LOGFONTW description;
    description.lfHeight = height;
    description.lfEscapement = escapement;
    SetFaceName(description, QStringLiteral("Arial"));
    return description;
}

TEST_F(Picture, DashedPenDrawsDashesAndGapsInPixels) {
    {
        DeviceContext dc(image_);
        // A pattern of 8 pixels on and 8 off, whatever the pen width.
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
    // The width 3 pen reaches row 31, but the width 1 pen does not reach row 11.
    EXPECT_TRUE(IsDark(13, 31));
    EXPECT_FALSE(IsDark(13, 11));
}

TEST_F(Picture, HatchKeepsItsPixelCellFromTheBrushOrigin) {
    {
        DeviceContext dc(image_);
        dc.SelectPen(Pen(PenKind::Null, 0, kBlack));
        dc.SelectBrush(Brush::Hatch(HatchStyle::Horizontal, kBlue));
        // Horizontal lines fall where (y - 3) is a multiple of 8, counted from the brush origin
        // and not from the rectangle: rows 27, 35 and so on up to 99.
        dc.SetBrushOrigin(QPoint(0, 3));
        dc.Rectangle(20, 20, 100, 100);
        dc.SelectBrush(Brush::Hatch(HatchStyle::Vertical, kRed));
        // Vertical lines fall where (x - 125) is a multiple of 8. Left of the origin, C++ % gives
        // 0 for -8, -16 and so on, so column 117 is a line too.
        dc.SetBrushOrigin(QPoint(125, 0));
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
    // The rectangle's right and bottom edges are exclusive, so row 100 stays white.
    EXPECT_EQ(At(50, 100), qRgb(255, 255, 255));
}

TEST_F(Picture, WindingFillFillsTheStarsCentre) {
    // The five points, joined in order, cross one another, so the centre is wound twice.
    const std::vector<QPoint> star = {{60, 10}, {90, 100}, {15, 45}, {105, 45}, {30, 100}};
    {
        DeviceContext dc(image_);
        dc.SelectPen(Pen(PenKind::Null, 0, kBlack));
        dc.SelectBrush(Brush::Solid(kBlack));
        dc.SetPolyFillMode(PolyFillMode::Winding);
        dc.Polygon(star);
        std::vector<QPoint> moved = star;
        for (QPoint& point : moved) {
            point += QPoint(120, 0);
        }
        dc.SetPolyFillMode(PolyFillMode::Alternate);
        dc.Polygon(moved);
    }
    // The centre fills only under winding. (60,30) and (180,30) lie in the top tip, which is wound
    // once, so they fill under both modes.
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
        dc.SetTextAnchor(TextAnchor::Bottom);
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        // Pixel advances for each character; the last one has no following glyph to measure.
        const int advances[] = {50, 70, 10};
        dc.ExtTextOut(20, 120, QStringLiteral("III"), advances);
    }
    const std::vector<int> starts = RunStarts(DarkColumns(60, 120));
    ASSERT_EQ(starts.size(), 3u);
    // Each glyph's ink starts one advance after the previous glyph's.
    EXPECT_EQ(starts[1] - starts[0], 50);
    EXPECT_EQ(starts[2] - starts[1], 70);
    // The first ink sits right of x 20 by the I's a width, the space before the glyph.
    EXPECT_NEAR(starts[0], 20 + font.CharAbcWidths(u'I').a, 1);
    // The descent lies above the anchor line, and nothing is drawn below it.
    const std::vector<int> rows = DarkRows(0, image_.Width());
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.back(), 120);
    // The lowest ink row is the descent above 120, so the anchor line is the bottom of the cell,
    // not the baseline.
    EXPECT_NEAR(rows.back(), 120 - font.Descent() - 1, 1);
}

TEST_F(Picture, TurnedTextRunsUpwards) {
    {
        DeviceContext dc(image_);
        // Escapement 900 turns the text a quarter turn.
        dc.SelectFont(DeviceFont(ArialOf(-40, 900)));
        dc.SetTextAnchor(TextAnchor::Bottom);
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        const int advances[] = {60, 60};
        dc.ExtTextOut(100, 180, QStringLiteral("II"), advances);
    }
    // Turned counter-clockwise: the glyphs stack upwards and lie left of x.
    const std::vector<int> starts = RunStarts(DarkRows(0, image_.Width()));
    ASSERT_EQ(starts.size(), 2u);
    // The glyph runs are rows here, 60 apart as the advances say.
    EXPECT_NEAR(starts[1] - starts[0], 60, 1);
    EXPECT_LT(starts[1], 180);
    const std::vector<int> columns = DarkColumns(0, image_.Height());
    ASSERT_FALSE(columns.empty());
    EXPECT_LE(columns.back(), 100);
    // The ink lies between x 61 and 100, left of the start point, within the 40-pixel font height.
    EXPECT_GT(columns.front(), 60);
}

TEST_F(Picture, OpaqueTextFillsItsCell) {
    const DeviceFont font(ArialOf(-20));
    {
        DeviceContext dc(image_);
        dc.SelectFont(font);
        dc.SetBackgroundColour(kBlue);
        dc.SetTextColour(kRed);
        // A space has no ink, so only the opaque background shows, in blue from the top left of
        // the cell.
        dc.TextOut(10, 10, QStringLiteral(" "));
    }
    EXPECT_EQ(At(11, 11), qRgb(0, 0, 255));
    // Nothing is filled one row past the cell height.
    EXPECT_EQ(At(11, 10 + font.CellHeight() + 1), qRgb(255, 255, 255));
}

TEST_F(Picture, StretchedBitmapIsMirroredByNegativeExtents) {
    DibSection source(4, 2);
    source.Image().fill(Qt::red);
    for (int y = 0; y < 2; ++y) {
        source.Image().setPixel(2, y, qRgb(0, 0, 255));
        source.Image().setPixel(3, y, qRgb(0, 0, 255));
    }
    {
        DeviceContext dc(image_);
        // A width of -40 from x 100 covers columns 60 to 99 with the source mirrored, so its blue
        // right half lands on the left.
        dc.StretchBlt(100, 50, -40, 20, source, 0, 0, 4, 2);
        dc.StretchBlt(100, 100, 40, 20, source, 0, 0, 4, 2);
    }
    // Mirrored into x 60..99.
    EXPECT_EQ(At(65, 60), qRgb(0, 0, 255));
    EXPECT_EQ(At(95, 60), qRgb(255, 0, 0));
    EXPECT_EQ(At(59, 60), qRgb(255, 255, 255));
    EXPECT_EQ(At(100, 60), qRgb(255, 255, 255));
    // Row 70 is past the 20 rows that start at 50.
    EXPECT_EQ(At(65, 70), qRgb(255, 255, 255));
    // Unmirrored into x 100..139.
    EXPECT_EQ(At(105, 110), qRgb(255, 0, 0));
    EXPECT_EQ(At(135, 110), qRgb(0, 0, 255));
}

TEST_F(Picture, ReductionSmoothsAndCopyIsExact) {
    DibSection stripes(8, 8);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            stripes.Image().setPixel(x, y, x % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    {
        DeviceContext dc(image_);
        // 8 alternating columns go into 4, so each target pixel mixes black and white and its grey
        // sits near the middle.
        dc.StretchBlt(10, 10, 4, 4, stripes, 0, 0, 8, 8);
        // BitBlt copies 2 by 2 pixels unchanged from source column 1: white, then black from
        // column 2.
        dc.BitBlt(50, 10, 2, 2, stripes, 1, 0);
    }
    EXPECT_NEAR(qGray(At(11, 11)), 128, 40);
    EXPECT_EQ(At(50, 10), qRgb(255, 255, 255));
    EXPECT_EQ(At(51, 10), qRgb(0, 0, 0));
    EXPECT_EQ(At(52, 10), qRgb(255, 255, 255));
    // Row 12 is past the 2-row copy.
    EXPECT_EQ(At(50, 12), qRgb(255, 255, 255));
}

TEST_F(Picture, NotXorPenInvertsAndUndoesItself) {
    image_.Image().fill(Qt::white);
    // The left 120 columns are black and the rest white.
    for (int x = 0; x < 120; ++x) {
        for (int y = 0; y < image_.Height(); ++y) {
            image_.Image().setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    const QImage before = image_.Image().copy();
    {
        DeviceContext dc(image_);
        // NotXorPen writes NOT(dest XOR pen). With a black pen, black turns white and white turns
        // black, and drawing twice gives back the original.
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
        // SaveDC returns the new depth, 1 for the first save.
        const int level = dc.SaveDC();
        EXPECT_EQ(level, 1);
        dc.SelectPen(Pen(PenKind::Solid, 1, kBlue));
        dc.SetTextAnchor(TextAnchor::Bottom);
        EXPECT_EQ(dc.SaveDC(), 2);
        dc.SelectPen(Pen(PenKind::Null, 1, kBlue));
        // -1 goes back to the latest save, where the blue solid pen was selected.
        EXPECT_TRUE(dc.RestoreDC(-1));
        dc.MoveTo(QPoint(10, 10));
        dc.LineTo(QPoint(50, 10));
        // Restoring to level 1 drops the later save too, bringing back the red pen and the Top
        // anchor from before the first save.
        EXPECT_TRUE(dc.RestoreDC(level));
        EXPECT_EQ(dc.GetTextAnchor(), TextAnchor::Top);
        dc.MoveTo(QPoint(10, 20));
        dc.LineTo(QPoint(50, 20));
        // No save is left, so both forms fail.
        EXPECT_FALSE(dc.RestoreDC(1));
        EXPECT_FALSE(dc.RestoreDC(-1));
    }
    EXPECT_EQ(At(30, 10), qRgb(0, 0, 255));
    EXPECT_EQ(At(30, 20), qRgb(255, 0, 0));
}

TEST_F(Picture, RecordedPathIsStrokedAndFilled) {
    // A line, then three Bézier points, the last of which closes the figure.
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
        // The recorded path holds the points exactly as given.
        EXPECT_EQ(dc.GetPath(), TypedPath(std::begin(triangle), std::end(triangle)));
        dc.SelectPen(Pen(PenKind::Solid, 3, kRed));
        dc.SelectBrush(Brush::Solid(kBlue));
        dc.StrokeAndFillPath();
        // Stroking and filling uses up the path.
        EXPECT_TRUE(dc.GetPath().empty());
    }
    EXPECT_EQ(At(50, 50), qRgb(0, 0, 255));
    // (20,60) is on the closing side and (60,20) on the top side, both under the red pen; the blue
    // fill shows at the centre.
    EXPECT_EQ(At(20, 60), qRgb(255, 0, 0));
    EXPECT_EQ(At(60, 20), qRgb(255, 0, 0));
    EXPECT_EQ(At(110, 110), qRgb(255, 255, 255));
}

TEST_F(Picture, TextOutlineIsTypedFiguresOfLinesAndCubics) {
    DeviceContext dc(image_);
    dc.SelectFont(DeviceFont(ArialOf(-100)));
    dc.SetTextAnchor(TextAnchor::Bottom);
    dc.BeginPath();
    dc.TextOut(10, 150, QStringLiteral("O"));
    dc.EndPath();
    const TypedPath& path = dc.GetPath();
    ASSERT_FALSE(path.empty());
    int figures = 0;
    int bezierRun = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The close flag is masked off, leaving the kind of point.
        const int kind = path[i].code & ~kPathCloseFigure;
        ASSERT_TRUE(kind == kPathMoveTo || kind == kPathLineTo || kind == kPathBezierTo) << i;
        if (kind == kPathMoveTo) {
            ++figures;
            // At each new figure, the Bézier points before it must have come in whole groups of
            // three.
            EXPECT_EQ(bezierRun % 3, 0);
            // Every glyph figure is closed at its last point.
            if (i > 0) {
                EXPECT_TRUE(path[i - 1].code & kPathCloseFigure) << i;
            }
        }
        bezierRun = kind == kPathBezierTo ? bezierRun + 1 : 0;
        // Every point lies within the 100-pixel height above the anchor at 150.
        EXPECT_GE(path[i].point.y(), 150 - 100);
        EXPECT_LT(path[i].point.y(), 150);
    }
    // The letter gives two figures.
    EXPECT_EQ(figures, 2);
    EXPECT_TRUE(path.back().code & kPathCloseFigure);
    // The glyph is only recorded into the path, so a point inside the letter's area stays light.
    EXPECT_FALSE(IsDark(40, 100));
}

} // namespace
