/*
 * Tables of typed text against stored values for the conversions the panels use: line widths in
 * points to thicknesses, point sizes to negative font heights, millimetres to trimmed text, zoom
 * entries to percentages, and font heights to screen pixels at a given resolution. Where a
 * conversion has a way back, both directions are checked, so a value typed, stored and shown again
 * reads as typed.
 */
#include "ui/panels/choose_font_for.h"
#include "ui/panels/panel_units.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelUnits, WidthsInPointsGiveThicknessesAndShowAgain) {
    const struct {
        const char* typed;
        int thickness;
        const char* shown;
    } cases[] = {
        {"0.216", 762, "0.2"}, {"0.5", 1764, "0.5"}, {"1", 3528, "1.0"},
        {"24", 84667, "24.0"}, {"", 1, "0.0"},       {"0", 1, "0.0"},
        {"abc", 1, "0.0"},     {"2pt", 7056, "2.0"},
    };
    // The cases fit thickness = round(points × 254000 / 72): 1 gives 3528 and 24 gives 84667.
    // Empty, zero or unreadable text gives the smallest thickness, 1, shown as 0.0. The shown text
    // keeps one decimal, so 0.216 reads 0.2, and the suffix in 2pt is ignored.
    for (const auto& c : cases) {
        EXPECT_EQ(ThicknessFromText(QString::fromLatin1(c.typed)), c.thickness) << c.typed;
        EXPECT_EQ(ThicknessText(c.thickness), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST(PanelUnits, PointSizesAndFontHeights) {
    const struct {
        const char* size;
        int height;
    } toHeight[] = {{"10", -18}, {"7.5", -13}, {"9", -16}, {"72", -127}, {"0", 0}, {"x", 0}};
    // Heights come out negative and fit round(size × 127 / 72): 10 gives 17.6, stored as -18, and
    // 7.5 gives 13.2, stored as -13. Zero and unreadable text give 0.
    for (const auto& c : toHeight) {
        EXPECT_EQ(HeightFromSizeText(QString::fromLatin1(c.size)), c.height) << c.size;
    }
    const struct {
        int height;
        const char* size;
    } toSize[] = {{-18, "10"}, {-13, "7.5"}, {-16, "9"}, {-10, "5.5"}, {-127, "72"},
                  {-7, "4"},   {0, "0"},     {18, "10"}};
    // Going back rounds to the nearest half point and ignores the sign. -10 gives 10 × 72 / 127 ≈
    // 5.67, shown as 5.5; -7 gives ≈ 3.97, shown as 4; and 18 reads like -18.
    for (const auto& c : toSize) {
        EXPECT_EQ(SizeTextFromHeight(c.height), QString::fromLatin1(c.size)) << c.height;
    }
}

TEST(PanelUnits, MillimetresLoseTrailingZerosAndTheirPoint) {
    const struct {
        double millimetres;
        const char* text;
    } cases[] = {{9.5, "9.5"}, {50, "50"}, {0, "0"}, {0.125, "0.125"}, {-3.2, "-3.2"}, {100.0004, "100"}};
    // At most three decimals survive: 0.125 stays, while 100.0004 becomes 100. Trailing zeros and
    // a bare point are dropped.
    for (const auto& c : cases) {
        EXPECT_EQ(TrimmedMillimetres(c.millimetres), QString::fromLatin1(c.text));
    }
}

TEST(PanelUnits, ZoomEntriesThatBeginWithNoNumberMeanAHundred) {
    const struct {
        const char* text;
        int percent;
    } cases[] = {{"400%", 400}, {"25%", 25}, {" 50%", 50}, {"abc", 100}, {"", 100}, {".5", 100}};
    // The number is read from the start, after leading spaces, up to the %. Text that does not
    // begin with a digit, .5 included, means 100.
    for (const auto& c : cases) {
        EXPECT_EQ(ZoomPercentFromText(QString::fromLatin1(c.text)), c.percent) << c.text;
    }
}

TEST(ChooseFontFor, HeightsGoToScreenPixelsAndBack) {
    const struct {
        int height;
        double dpi;
        int pixels;
    } cases[] = {{-16, 96, -12}, {-18, 96, -14}, {-127, 72, -72}, {-50, 254, -100}};
    for (const auto& c : cases) {
        // pixels = round(height × dpi / 127), keeping the sign: -16 at 96 gives -12.09, so -12,
        // and -18 gives -13.6, so -14.
        EXPECT_EQ(DesignHeightToPixels(c.height, c.dpi), c.pixels) << c.height;
    }
    // The reverse is positive: 12 pixels at 96 dpi give 15.875, so 16.
    EXPECT_EQ(PixelsToDesignHeight(72, 72), 127);
    EXPECT_EQ(PixelsToDesignHeight(12, 96), 16);
    LOGFONTW entry;
    entry.lfHeight = -18;
    entry.lfCharSet = 1;
    SetFaceName(entry, QStringLiteral("DejaVu Sans"));
    // Height -18 becomes a 10-point font, the half-point size SizeTextFromHeight shows, not the
    // exact 10.2.
    const QFont font = DialogFontOf(entry);
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(font.pointSizeF(), 10.0) << "the size the text panel shows";
    // Converting back keeps the old entry's lfCharSet and gives weight 400 for a font that is not
    // bold.
    const LOGFONTW back = EntryOfDialogFont(font, entry, 96);
    EXPECT_EQ(back.lfHeight, -18);
    EXPECT_EQ(back.lfCharSet, 1);
    EXPECT_EQ(back.lfWeight, 400);
    // A font sized in pixels: at 127 pixels per inch a pixel is one design
    // unit.
    QFont pixelSized(QStringLiteral("DejaVu Sans"));
    pixelSized.setPixelSize(18);
    EXPECT_EQ(EntryOfDialogFont(pixelSized, entry, 127).lfHeight, -18);
}

// A size chosen in the font dialog is the size the text panel then shows,
// whatever the screen's resolution.
TEST(ChooseFontFor, AChosenSizeStaysAsChosen) {
    LOGFONTW entry;
    entry.lfHeight = -16;
    SetFaceName(entry, QStringLiteral("DejaVu Sans"));
    // At each resolution, the point size set on the font must survive the trip to a stored height
    // and back, so the screen's dpi never shifts a chosen size.
    for (const double dpi : {96.0, 120.0, 72.0}) {
        for (const char* size : {"20", "10", "7.5", "12", "36", "9"}) {
            SCOPED_TRACE(testing::Message() << size << " at " << dpi);
            QFont chosen(QStringLiteral("DejaVu Sans"));
            chosen.setPointSizeF(QString::fromLatin1(size).toDouble());
            const LOGFONTW entered = EntryOfDialogFont(chosen, entry, dpi);
            EXPECT_EQ(SizeTextFromHeight(entered.lfHeight), QString::fromLatin1(size));
            EXPECT_EQ(DialogFontOf(entered).pointSizeF(), chosen.pointSizeF());
        }
    }
}

} // namespace
