/*
 * Tests the text form and byte layout of CMYK colours, the conversions between ink levels and
 * percentages, and the "#RRGGBB" text of screen colours. Each table case is checked in both
 * directions wherever the conversion is meant to round-trip.
 */
#include "base/colour/cmyk_colour.h"
#include "base/colour/screen_colour.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct CmykTextCase {
    CmykColour colour;
    const char* text;
};

TEST(CmykText, WritesUpperCaseHexOfAtLeastSixDigits) {
    // Digits are upper case and zero-padded to six, but a nonzero top byte adds digits without
    // padding: 0x0A0B0C0D gives the seven digits "A0B0C0D".
    const CmykTextCase cases[] = {
        {CmykColour(0xFF000000u), "FF000000"}, {CmykColour(0x00102030u), "102030"},
        {CmykColour(0x00000000u), "000000"},   {CmykColour(0x0A0B0C0Du), "A0B0C0D"},
        {CmykColour(0x00ABCDEFu), "ABCDEF"},   {CmykColour(0x00000001u), "000001"},
    };
    for (const CmykTextCase& c : cases) {
        EXPECT_EQ(CmykToText(c.colour), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(CmykFromText(QString::fromLatin1(c.text)), c.colour) << c.text;
    }
}

TEST(CmykText, ReadsHexUpToTheFirstOtherCharacter) {
    // Reading accepts lower case, leading spaces and a "0x" prefix, and stops at the first non-hex
    // character. Empty, non-hex and "-1" read as 0, and nine digits saturate to 0xFFFFFFFF.
    const CmykTextCase cases[] = {
        {CmykColour(0xFF000000u), "ff000000"}, {CmykColour(0x00000012u), "12zz"},
        {CmykColour(0x00000000u), ""},         {CmykColour(0x00000000u), "xyz"},
        {CmykColour(0x0000001Au), "  0x1A"},   {CmykColour(0xFFFFFFFFu), "123456789"},
        {CmykColour(0x00ABCDEFu), "abcdef;"},  {CmykColour(0x00000000u), "-1"},
    };
    for (const CmykTextCase& c : cases) {
        EXPECT_EQ(CmykFromText(QString::fromLatin1(c.text)), c.colour) << c.text;
    }
}

TEST(CmykColourLayout, BytesAreCyanMagentaYellowBlackInMemory) {
    // Cyan sits in the lowest byte and black in the highest, so (1, 2, 3, 4) packs to 0x04030201.
    const CmykColour colour = MakeCmyk(1, 2, 3, 4);
    EXPECT_EQ(colour, CmykColour(0x04030201u));
    unsigned char bytes[4] = {};
    std::memcpy(bytes, &colour, sizeof bytes);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[3], 4);
    EXPECT_EQ(CyanOf(colour), 1);
    EXPECT_EQ(MagentaOf(colour), 2);
    EXPECT_EQ(YellowOf(colour), 3);
    EXPECT_EQ(BlackOf(colour), 4);
}

// Both directions truncate: 128 ink is 12800/255 = 50.2%, giving 50, while 127 gives 49.8, so 49.
// Back again, 50% is 127.5 ink, giving 127, and 99% is 252.45, giving 252.
TEST(InkPercent, ConvertsWithTruncation) {
    const struct {
        int ink;
        int percent;
    } shown[] = {{255, 100}, {0, 0}, {128, 50}, {127, 49}, {3, 1}, {2, 0}};
    for (const auto& c : shown) {
        EXPECT_EQ(InkToPercent(c.ink), c.percent) << c.ink;
    }
    const struct {
        int percent;
        int ink;
    } typed[] = {{100, 255}, {0, 0}, {50, 127}, {1, 2}, {99, 252}};
    for (const auto& c : typed) {
        EXPECT_EQ(PercentToInk(c.percent), c.ink) << c.percent;
    }
}

// Red is the lowest byte and the top byte is ignored, so 0x0A0B0C0D shows as "#0D0C0B".
TEST(ScreenColourText, ShowsHashAndUpperCaseRedGreenBlue) {
    EXPECT_EQ(ScreenColourToText(MakeScreenColour(255, 128, 0)), QStringLiteral("#FF8000"));
    EXPECT_EQ(ScreenColourToText(ScreenColour(0x00000000u)), QStringLiteral("#000000"));
    EXPECT_EQ(ScreenColourToText(ScreenColour(0x0A0B0C0Du)), QStringLiteral("#0D0C0B"));
    EXPECT_EQ(MakeScreenColour(1, 2, 3), ScreenColour(0x00030201u));
}

} // namespace
