/*
 * Checks the colour picker's conversions against fixed numbers: HSV to screen bytes and back,
 * selector positions read back into colours, the text each notation shows, the parsing of typed
 * fields, and the leading-number reader beneath them. Each test runs a table of cases through one
 * function and streams the case into the failure message, and the tests share no state.
 */
#include "base/services/leading_number.h"
#include "ui/colour_picker/colour_notations.h"
#include "ui/colour_picker/hsv_colour.h"
#include "ui/colour_picker/selector_modes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct HsvCase {
    HsvColour hsv;
    ScreenColour rgb;
};

TEST(HsvColour, HexconeFormulaGivesTheBytesOfEachSector) {
    // Hue 360 wraps to red like 0. Halves are cut down, not rounded: 0.5 × 255 = 127.5 is expected
    // as 127, both for saturation 0.5 and for hue 330, halfway through the last sector. Saturation
    // above 1, a negative value or a hue outside 0–360 gives a default ScreenColour.
    const HsvCase cases[] = {
        {{0, 1, 1}, MakeScreenColour(255, 0, 0)},
        {{360, 1, 1}, MakeScreenColour(255, 0, 0)},
        {{120, 1, 1}, MakeScreenColour(0, 255, 0)},
        {{240, 1, 1}, MakeScreenColour(0, 0, 255)},
        {{60, 0.5, 1}, MakeScreenColour(255, 255, 127)},
        {{180, 1, 0.5}, MakeScreenColour(0, 127, 127)},
        {{300, 1, 1}, MakeScreenColour(255, 0, 255)},
        {{330, 1, 1}, MakeScreenColour(255, 0, 127)},
        {{0, 0, 0.5}, MakeScreenColour(127, 127, 127)},
        {{10, 1.2, 1}, ScreenColour()},
        {{10, 1, -0.1}, ScreenColour()},
        {{360.5, 1, 1}, ScreenColour()},
        {{-1, 1, 1}, ScreenColour()},
    };
    for (const HsvCase& c : cases) {
        EXPECT_EQ(HsvToRgb(c.hsv).value, c.rgb.value)
            << c.hsv.hue << " " << c.hsv.saturation << " " << c.hsv.value;
    }
}

TEST(HsvColour, RgbToHsvTakesTheHueFromTheLargestComponent) {
    // For (255, 0, 128) red is largest, so the hue is 60 × (0 − 128) / 255, which is negative,
    // plus 360. Grey and black get hue and saturation 0, and black has no range to divide by.
    const HsvCase cases[] = {
        {{0, 1, 1}, MakeScreenColour(255, 0, 0)},
        {{120, 1, 1}, MakeScreenColour(0, 255, 0)},
        {{240, 1, 1}, MakeScreenColour(0, 0, 255)},
        {{360.0 - 60.0 * 128.0 / 255.0, 1, 1}, MakeScreenColour(255, 0, 128)},
        {{0, 0, 128.0 / 255.0}, MakeScreenColour(128, 128, 128)},
        {{0, 0, 0}, MakeScreenColour(0, 0, 0)},
    };
    for (const HsvCase& c : cases) {
        const HsvColour hsv = RgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.hue, c.hsv.hue, 1e-9) << ScreenColourToText(c.rgb).toStdString();
        EXPECT_NEAR(hsv.saturation, c.hsv.saturation, 1e-9);
        EXPECT_NEAR(hsv.value, c.hsv.value, 1e-9);
    }
}

TEST(SelectorModes, EveryModeFindsAColourAgainAtItsPositions) {
    const ScreenColour colours[] = {MakeScreenColour(255, 0, 0), MakeScreenColour(12, 200, 77),
                                    MakeScreenColour(0, 0, 0), MakeScreenColour(255, 255, 255),
                                    MakeScreenColour(90, 90, 180)};
    // Each of the six mode values 128 to 133 is tried: the positions must fit the mode's scales,
    // and ColourAt must rebuild the colour from them.
    for (int m = 128; m <= 133; ++m) {
        const auto mode = static_cast<SelectorMode>(m);
        for (ScreenColour colour : colours) {
            const SelectorPositions at = PositionsOf(mode, colour);
            const SelectorScales scales = ScalesOf(mode);
            EXPECT_LE(at.slider, scales.sliderMax);
            EXPECT_LE(at.x, scales.xMax);
            EXPECT_LE(at.y, scales.yMax);
            const ScreenColour back = ColourAt(mode, at);
            // Thousandths of saturation and value keep each byte within one.
            const int tolerance = IsHsvMode(mode) ? 1 : 0;
            EXPECT_LE(std::abs(RedOf(back) - RedOf(colour)), tolerance) << m;
            EXPECT_LE(std::abs(GreenOf(back) - GreenOf(colour)), tolerance) << m;
            EXPECT_LE(std::abs(BlueOf(back) - BlueOf(colour)), tolerance) << m;
        }
    }
}

TEST(SelectorModes, FieldAxesFollowTheModeTable) {
    const ScreenColour colour = MakeScreenColour(10, 20, 30);
    struct AxisCase {
        SelectorMode mode;
        int slider, x, y;
    };
    // For (10, 20, 30) each component mode puts its own component on the slider and the other two
    // on x and y, in a fixed order per mode.
    const AxisCase cases[] = {{SelectorMode::kRed, 10, 30, 20},
                              {SelectorMode::kGreen, 20, 30, 10},
                              {SelectorMode::kBlue, 30, 10, 20}};
    for (const AxisCase& c : cases) {
        const SelectorPositions at = PositionsOf(c.mode, colour);
        EXPECT_EQ(at.slider, c.slider);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
    // Pure red has hue 0 and saturation and value 1, and the value mode shows the full scale as
    // 1000.
    const SelectorPositions red = PositionsOf(SelectorMode::kValue, MakeScreenColour(255, 0, 0));
    EXPECT_EQ(red.slider, 1000);
    EXPECT_EQ(red.x, 0);
    EXPECT_EQ(red.y, 1000);
}

TEST(ColourNotations, PureRedShowsInEveryShownNotation) {
    const ScreenColour red = MakeScreenColour(255, 0, 0);
    const HsvTexts hsv = ShowHsv(red);
    EXPECT_EQ(hsv.hue, QStringLiteral("0.000000"));
    EXPECT_EQ(hsv.saturation, QStringLiteral("100"));
    EXPECT_EQ(hsv.value, QStringLiteral("100"));
    EXPECT_EQ(ShowRgb(red), (std::array<QString, 3>{"255", "0", "0"}));
    EXPECT_EQ(ShowHex(red), QStringLiteral("#FF0000"));
    // Ink bytes become percentages cut down: 128 / 255 = 50.2 % shows as 50, and 2 / 255 = 0.8 %
    // shows as 0.
    EXPECT_EQ(ShowCmyk(MakeCmyk(255, 128, 2, 0)), (std::array<QString, 4>{"100", "50", "0", "0"}));
    EXPECT_EQ(ShowLab({53.24, 80.09, -67.2}), (std::array<QString, 3>{"53", "80", "-67"}));
}

TEST(ColourNotations, HexadecimalTextNeedsExactlySevenCharacters) {
    // Only a '#' followed by exactly six hex digits, in either case, is read. A sign, a missing
    // '#', a wrong length or empty text gives the default colour.
    const struct {
        const char* text;
        ScreenColour rgb;
    } cases[] = {
        {"#00FF0", ScreenColour()},
        {"#00FF00", MakeScreenColour(0, 255, 0)},
        {"#a0b1c2", MakeScreenColour(0xA0, 0xB1, 0xC2)},
        {"00FF001", ScreenColour()},
        {"#00FF001", ScreenColour()},
        {"#GG0000", ScreenColour()},
        {"#+12345", ScreenColour()},
        {"", ScreenColour()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadHex(QString::fromLatin1(c.text)).value, c.rgb.value) << c.text;
    }
}

TEST(ColourNotations, TypedNumbersAreClampedToTheirScales) {
    // Hue clamps to 359, not 360. Percentages clamp to 0–100, so -20 gives 0 and 150 gives full
    // saturation.
    EXPECT_EQ(ReadHsv("400", "100", "100").value, HsvToRgb({359, 1, 1}).value);
    EXPECT_EQ(ReadHsv("-20", "150", "50").value, HsvToRgb({0, 1, 0.5}).value);
    // Only the leading number counts, so '12abc' reads as 12.
    EXPECT_EQ(ReadRgb("300", "-5", "12abc").value, MakeScreenColour(255, 0, 12).value);
    EXPECT_EQ(ReadCmyk("100", "0", "0", "0"), MakeCmyk(255, 0, 0, 0));
    // Percentages become ink bytes cut down: 50 % gives 127.5, stored as 127; 1 % gives 2 and 99 %
    // gives 252; 'x' reads as 0.
    EXPECT_EQ(ReadCmyk("50", "1", "99", "x"), MakeCmyk(127, 2, 252, 0));
    // A percentage above 100 would not fit the ink byte.
    EXPECT_EQ(ReadCmyk("150", "0", "0", "-3"), MakeCmyk(255, 0, 0, 0));
}

TEST(LeadingNumber, TheNumberAtTheStartCountsAndTheRestIsIgnored) {
    // The integer stops at the first non-digit while the real takes an exponent, so '1e3x' gives
    // 1000 and 1. In '1e' the bare exponent is dropped. A lone sign is no number, and integers too
    // large for int saturate at 2147483647.
    const struct {
        const char* text;
        double real;
        int integer;
        bool number;
    } cases[] = {
        {"12.5", 12.5, 12, true},   {"  -3.25mm", -3.25, -3, true}, {"+7", 7, 7, true},
        {".5", 0.5, 0, true},       {"1e3x", 1000, 1, true},       {"1e", 1, 1, true},
        {"abc", 0, 0, false},       {"", 0, 0, false},             {"-", 0, 0, false},
        {"99999999999", 99999999999.0, 2147483647, true},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_DOUBLE_EQ(LeadingReal(text), c.real) << c.text;
        EXPECT_EQ(LeadingInteger(text), c.integer) << c.text;
        EXPECT_EQ(BeginsWithNumber(text), c.number) << c.text;
    }
}

} // namespace
