/*
 * Tests the arithmetic of printing one card page across printer sheets. It checks how many sheets
 * across and down a page needs at a scale, the cap on runaway counts, each sheet's origin in
 * design units, the order of sheets when several cards are printed, the fit-to-paper scale and the
 * printer zoom. The values in the cases show that 297 mm of paper hold 1485 design units at 100 %,
 * so a scale of s % fits 1485 * 100 / s units along the long side.
 */
#include "render/output/print_layout.h"

#include <gtest/gtest.h>

namespace {

// Paper sizes in millimetres, width first.
constexpr PrinterPaper kA4Landscape{297.0, 210.0};
constexpr PrinterPaper kA4Portrait{210.0, 297.0};

// A page fits on one sheet along an axis when it overruns the paper by at most one percent.
// CountSheets is called with three cards; with the all-cards flag the sheet count is multiplied by
// that card count.
TEST(PrintLayoutTest, SheetCountsFollowTheOnePercentRule) {
    struct Case {
        double width;
        double height;
        double scale;
        PrinterPaper paper;
        int across;
        int down;
    };
    // For example, 950 units at 157 % take 950 * 1.57 / 1485 = 1.0044 sheets and still fit on one;
    // at 158 % it is 1.0108, so two are needed. A scale of zero gives no sheets at all.
    const Case cases[] = {
        {950, 270, 100, kA4Landscape, 1, 1}, // 0.64 and 0.26
        {950, 270, 200, kA4Landscape, 2, 1}, // 1.28 and 0.51
        {950, 270, 156, kA4Landscape, 1, 1}, // 0.998
        {950, 270, 157, kA4Landscape, 1, 1}, // 1.004: not more than 1 % over
        {950, 270, 158, kA4Landscape, 2, 1}, // 1.0108
        // The paper's orientation does not matter, only the page's.
        {950, 270, 200, kA4Portrait, 2, 1},
        // A portrait page takes the short side along its width.
        {270, 950, 200, kA4Landscape, 1, 2},
        {1050, 1485, 300, kA4Landscape, 3, 3},
        {950, 270, 0, kA4Landscape, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << 'x' << c.height << " at " << c.scale);
        // The page's long side is laid along the paper's long side, whichever way the paper is
        // given.
        const SheetCounts counts = CountSheets(c.width, c.height, c.scale, c.paper, 3, false);
        EXPECT_EQ(counts.across, c.across);
        EXPECT_EQ(counts.down, c.down);
        EXPECT_EQ(counts.sheets, c.across * c.down);
        EXPECT_EQ(CountSheets(c.width, c.height, c.scale, c.paper, 3, true).sheets,
                  3 * c.across * c.down);
    }
}

// A huge scale and a zero last argument are both capped at 4095 sheets, and a zero length needs no
// sheets.
TEST(PrintLayoutTest, SheetsNeverRunAway) {
    EXPECT_EQ(SheetsAlong(950, 1e12, 1485), 4095);
    EXPECT_EQ(SheetsAlong(950, 100, 0), 4095);
    EXPECT_EQ(SheetsAlong(0, 100, 1485), 0);
}

// At 200 % a 297 mm sheet covers 742.5 design units, so the second sheet across begins at unit
// 742.
TEST(PrintLayoutTest, SecondSheetAcrossStartsWhereTheFirstEnds) {
    const SheetCounts counts = CountSheets(950, 270, 200, kA4Landscape, 1, false);
    ASSERT_EQ(counts.sheets, 2);
    const SheetPlace first = PlaceSheet(1, counts, 1, false, 0, kA4Landscape, 200);
    const SheetPlace second = PlaceSheet(2, counts, 1, false, 0, kA4Landscape, 200);
    EXPECT_EQ(first.origin, (DesignPoint{0, 0}));
    EXPECT_EQ(second.origin, (DesignPoint{742, 0}));
}

// The sheets of one card run down each column before moving across: down steps of 525 (half of the
// 1050 units that 210 mm hold) and across steps of 742. The card index passed in comes back
// unchanged.
TEST(PrintLayoutTest, SheetsRunDownTheColumnsFirst) {
    const SheetCounts counts{.across = 2, .down = 3, .sheets = 6};
    const DesignPoint expected[] = {{0, 0}, {0, 525}, {0, 1050}, {742, 0}, {742, 525}, {742, 1050}};
    for (int sheet = 1; sheet <= 6; ++sheet) {
        const SheetPlace place = PlaceSheet(sheet, counts, 4, false, 2, kA4Landscape, 200);
        EXPECT_EQ(place.card, 2) << sheet;
        EXPECT_EQ(place.origin, expected[sheet - 1]) << sheet;
    }
}

// When all cards are printed, sheet n goes to card n - 1 while each card needs one sheet. With two
// sheets a card, the first sheets of all cards come before the second ones, so sheet 4 is card 0's
// second sheet at 742 units across.
TEST(PrintLayoutTest, AllCardsTakeConsecutiveSheets) {
    const SheetCounts one = CountSheets(950, 270, 100, kA4Landscape, 3, true);
    ASSERT_EQ(one.sheets, 3);
    for (int sheet = 1; sheet <= 3; ++sheet) {
        const SheetPlace place = PlaceSheet(sheet, one, 3, true, 1, kA4Landscape, 100);
        EXPECT_EQ(place.card, sheet - 1);
        EXPECT_EQ(place.origin, (DesignPoint{0, 0}));
    }
    // Two sheets a card: every card's first sheet, then every second one.
    const SheetCounts two = CountSheets(950, 270, 200, kA4Landscape, 3, true);
    ASSERT_EQ(two.sheets, 6);
    const SheetPlace fourth = PlaceSheet(4, two, 3, true, 0, kA4Landscape, 200);
    EXPECT_EQ(fourth.card, 0);
    EXPECT_EQ(fourth.origin, (DesignPoint{742, 0}));
}

// FitScale matches long sides and takes the smaller ratio: 1485 / 950 = 156.3 % against 1050 / 270
// = 388.9 %. It gives the same result for a portrait page.
TEST(PrintLayoutTest, FitScaleAndPrinterZoom) {
    EXPECT_NEAR(FitScale(950, 270, 297, 210), 156.3, 0.05);
    EXPECT_NEAR(FitScale(270, 950, 297, 210), 156.3, 0.05);
    EXPECT_NEAR(FitScale(950, 270, kNoPrinterLongMm, kNoPrinterShortMm), 538.9, 0.05);
    // 600 pixels to the inch: 472 pixels per 100 design units.
    EXPECT_DOUBLE_EQ(PrintZoom(600, 100), 4.72);
    // The zoom scales linearly with the percentage; 4.72 rather than 600 / 127 = 4.724 shows the
    // result is kept to two decimals.
    EXPECT_DOUBLE_EQ(PrintZoom(600, 50), 2.36);
}

} // namespace
