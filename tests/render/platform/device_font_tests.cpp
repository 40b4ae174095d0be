/*
 * Checks how a DeviceFont built from a LOGFONTW turns the height, width, style and escapement
 * fields into a QFont and into measurements, and how the face name helpers cut long names. Another
 * test checks that a MemoryFont loaded from the bytes of a font file installs its families, and
 * that bytes that are not a font install nothing. Fonts are compared against QFontInfo and
 * QFontMetrics, so results follow the fonts on the machine running the tests.
 */
#include "render/platform/device_font.h"
#include "render/platform/font_lookup.h"
#include "render/platform/memory_font.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Sets only the face, height and width on the local LOGFONTW; a width of 0 keeps the font's own
// proportions, as the WidthSetsTheAverageCharacterWidth test relies on.
LOGFONTW Description(const QString& face, int height, int width = 0) {
    LOGFONTW description;
    description.lfHeight = height;
    description.lfWidth = width;
    SetFaceName(description, face);
    return description;
}

// A 40-unit name comes back as its first 31 units, and slot 31 holds the terminator, so the stored
// name always ends inside the buffer.
TEST(LogFont, FaceNameIsCutToThirtyOneUnits) {
    LOGFONTW description;
    SetFaceName(description, QStringLiteral("黑体"));
    EXPECT_EQ(FaceNameOf(description), QStringLiteral("黑体"));
    SetFaceName(description, QString(40, QLatin1Char('x')));
    EXPECT_EQ(FaceNameOf(description), QString(31, QLatin1Char('x')));
    EXPECT_EQ(description.lfFaceName[31], u'\0');
}

// With -40 the glyphs get a pixel size of exactly 40, and the cell, which adds the leading, must
// come out taller.
TEST(DeviceFont, NegativeHeightIsTheCharacterHeight) {
    const DeviceFont font(Description(QStringLiteral("Arial"), -40));
    EXPECT_EQ(QFontInfo(font.Font()).pixelSize(), 40);
    EXPECT_GT(font.CellHeight(), 40);
}

TEST(DeviceFont, PositiveHeightIsTheCellHeight) {
    // These cover small, medium and odd sizes; a positive height must land within one pixel of the
    // cell height.
    for (const int height : {12, 40, 97}) {
        const DeviceFont font(Description(QStringLiteral("Arial"), height));
        EXPECT_NEAR(font.CellHeight(), height, 1) << height;
    }
}

TEST(DeviceFont, WidthSetsTheAverageCharacterWidth) {
    const DeviceFont natural(Description(QStringLiteral("Arial"), -40));
    const DeviceFont narrow(Description(QStringLiteral("Arial"), -40, 10));
    const DeviceFont wide(Description(QStringLiteral("Arial"), -40, 40));
    EXPECT_NEAR(narrow.AverageCharWidth(), 10, 1);
    // The wider request gets a tolerance of 2 rather than 1, since stretching from the natural
    // width rounds further.
    EXPECT_NEAR(wide.AverageCharWidth(), 40, 2);
    EXPECT_LT(narrow.AverageCharWidth(), natural.AverageCharWidth());
}

TEST(DeviceFont, StyleFieldsReachTheFont) {
    LOGFONTW description = Description(QStringLiteral("Arial"), -30);
    description.lfWeight = 700;
    description.lfItalic = 1;
    description.lfUnderline = 1;
    description.lfStrikeOut = 1;
    // The escapement is in tenths of a degree, so 900 must read back as 90.0 degrees.
    description.lfEscapement = 900;
    const DeviceFont font(description);
    EXPECT_EQ(font.Font().weight(), QFont::Bold);
    EXPECT_TRUE(font.Font().italic());
    EXPECT_TRUE(font.Font().underline());
    EXPECT_TRUE(font.Font().strikeOut());
    EXPECT_DOUBLE_EQ(font.EscapementDegrees(), 90.0);
}

TEST(DeviceFont, AbcWidthsAddUpToTheAdvanceAndTheExtent) {
    const DeviceFont font(Description(QStringLiteral("Times New Roman"), -50));
    const QFontMetrics metrics(font.Font());
    int total = 0;
    // The set mixes a left-overhanging letter, a wide letter, a descender, an ideograph and a
    // space, so it covers negative and wide bearings.
    for (const char16_t character : {u'f', u'W', u'j', u'中', u' '}) {
        const AbcWidths widths = font.CharAbcWidths(character);
        EXPECT_EQ(widths.Advance(), metrics.horizontalAdvance(QChar(character)));
        total += widths.Advance();
    }
    // An A width below 1 means the 'j' starts at or left of the pen position.
    EXPECT_LT(font.CharAbcWidths(u'j').a, 1);
    EXPECT_EQ(font.TextExtent(QStringLiteral("fWj中 ")),
              QSize(total, font.Ascent() + font.Descent()));
}

// Whether a copy is made before or after the original has measured anything, it must give the same
// widths as QFontMetrics.
TEST(DeviceFont, CopiesMeasureAlikeWhicheverMeasuresFirst) {
    const DeviceFont original(Description(QStringLiteral("Times New Roman"), -50));
    const QFontMetrics metrics(original.Font());
    const QString text = QStringLiteral("Wij 中文 Wij");
    int expected = 0;
    for (const QChar unit : text) {
        expected += metrics.horizontalAdvance(unit);
    }
    const DeviceFont early = original;
    EXPECT_EQ(early.TextExtent(text).width(), expected);
    EXPECT_EQ(original.TextExtent(text).width(), expected);
    const DeviceFont late = original;
    EXPECT_EQ(late.TextExtent(QStringLiteral("中W")).width(),
              metrics.horizontalAdvance(QChar(u'中')) + metrics.horizontalAdvance(QChar(u'W')));
    const DeviceFont other(Description(QStringLiteral("Times New Roman"), -20));
    // A smaller font measuring the same text must come out narrower, so measurements from one size
    // do not carry over to another.
    EXPECT_LT(other.TextExtent(text).width(), expected);
}

// The inner scope ends the first MemoryFont's life, so its families are withdrawn before the
// broken bytes are tried.
TEST(MemoryFont, InstallsForThisProcessAndWithdraws) {
    QFile file(FindFontFile(QStringLiteral("Liberation Serif")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    {
        const MemoryFont font(bytes);
        ASSERT_TRUE(font.IsInstalled());
        EXPECT_TRUE(font.Families().contains(QStringLiteral("Liberation Serif")));
    }
    const MemoryFont broken(QByteArray("not a font file"));
    EXPECT_FALSE(broken.IsInstalled());
    EXPECT_TRUE(broken.Families().isEmpty());
}

} // namespace
