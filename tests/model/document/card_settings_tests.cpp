/*
 * Tests how a card's settings pass through the registry to later cards. A card's grid is written
 * when the card is destroyed and read by the next card. The page size and options come from the
 * settings, and design ruler divisions are kept within one to twenty-six. Each test puts back the
 * settings it changed before it ends, because every COrvikRegistry and every new card reads the
 * same stored values.
 */
#include "base/services/registry.h"
#include "model/document/card_details.h"
#include "model/document/card_document.h"
#include "model/document/multi_card_document.h"

#include <QSize>

#include <gtest/gtest.h>

namespace {

TEST(CardSettingsTest, GridWrittenAtDestructionBecomesTheNextCardsGrid) {
    {
        COrvikDoc card;
        // These values are written out when the block ends and the card is destroyed.
        card.grid.spacing = 25.0;
        card.grid.snap = false;
    }
    COrvikDoc next;
    EXPECT_DOUBLE_EQ(next.grid.spacing, 25.0);
    EXPECT_FALSE(next.grid.snap);
    // This resets the stored grid as well, since next writes its grid when it is destroyed.
    next.grid = CardGrid{};
}

TEST(CardSettingsTest, AClosingDesignLeavesItsLastCardsGrid) {
    {
        COrvikMultiDoc design;
        for (const double spacing : {10.0, 20.0, 30.0}) {
            // Snap is on only for spacings below 25. The cards are destroyed with the design, and
            // the last one, 30 without snap, is what the next card reads.
            design.AppendNewCard().grid = CardGrid{spacing, spacing < 25.0};
        }
    }
    COrvikDoc next;
    EXPECT_DOUBLE_EQ(next.grid.spacing, 30.0);
    EXPECT_FALSE(next.grid.snap);
    next.grid = CardGrid{};
}

TEST(CardSettingsTest, PageSizeComesFromTheSettingsOrTheBuiltInSize) {
    COrvikRegistry settings;
    // Removing the entry makes a new card use the built-in page size.
    settings.Remove(QStringLiteral("PageSize"));
    EXPECT_EQ(COrvikDoc().details.pageWidth, kDefaultPageWidth);
    EXPECT_EQ(COrvikDoc().details.pageHeight, kDefaultPageHeight);
    settings.SetPageSize(QSize(960, 280));
    EXPECT_EQ(COrvikDoc().details.pageWidth, 960);
    EXPECT_EQ(COrvikDoc().details.pageHeight, 280);
    settings.Remove(QStringLiteral("PageSize"));
}

TEST(CardSettingsTest, DesignRulerDivisionsAcceptOnlyOneToTwentySix) {
    struct Case {
        int horiz;
        int vert;
        int expectedHoriz;
        int expectedVert;
    };
    // 0 becomes 1 and 27 becomes 26, while -3 becomes 26, not 1.
    const Case cases[] = {
        {1, 26, 1, 26},
        {0, 27, 1, 26},
        {12, -3, 12, 26},
        {26, 1, 26, 1},
    };
    COrvikRegistry settings;
    CardDetails details = CardDetails::FromSettings(settings);
    for (const Case& c : cases) {
        details.SetDesignRulers(false, c.horiz, c.vert, settings);
        EXPECT_EQ(details.horizRulerDivisions, c.expectedHoriz);
        EXPECT_EQ(details.vertRulerDivisions, c.expectedVert);
        // The kept value is also written to the settings, together with the show flag.
        EXPECT_EQ(settings.GetHorizRulerSize(), c.expectedHoriz);
        EXPECT_EQ(settings.GetVertRulerSize(), c.expectedVert);
        EXPECT_FALSE(settings.GetShowDesignRulers());
    }
    // A new card reads the last divisions written (26) and the hidden rulers.
    const CardDetails next = COrvikDoc().details;
    EXPECT_EQ(next.horizRulerDivisions, 26);
    EXPECT_FALSE(next.showDesignRulers);
    // Puts the rulers back to shown with divisions 7 and 5.
    details.SetDesignRulers(true, 7, 5, settings);
}

TEST(CardSettingsTest, OptionsFollowTheSettings) {
    COrvikRegistry settings;
    settings.SetUnits(1);
    settings.SetShowGrid(1);
    settings.SetColour(QStringLiteral("COLOR_BUS"), 0x123456);
    const COrvikDoc card;
    EXPECT_EQ(card.options.units, 1);
    EXPECT_TRUE(card.options.showGrid);
    // Index 2 follows the COLOR_BUS entry, while index 7 keeps its built-in colour.
    EXPECT_EQ(card.options.drawingColours.at(2), ScreenColour(0x123456u));
    EXPECT_EQ(card.options.drawingColours.at(7), ScreenColour(0x4040C0u));
    settings.SetUnits(0);
    settings.SetShowGrid(0);
    settings.RemoveColour(QStringLiteral("COLOR_BUS"));
}

} // namespace
