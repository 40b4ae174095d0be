#include "base/graphics/device_font.h"
#include "base/graphics/font_lookup.h"
#include "base/graphics/memory_font.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace {

LOGFONTW Description(const QString& face, int height, int width = 0) {
    LOGFONTW description;
    description.lfHeight = height;
    description.lfWidth = width;
    SetFaceName(description, face);
    return description;
}

TEST(LogFont, FaceNameIsCutToThirtyOneUnits) {
    LOGFONTW description;
    SetFaceName(description, QStringLiteral("黑体"));
    EXPECT_EQ(FaceNameOf(description), QStringLiteral("黑体"));
    SetFaceName(description, QString(40, QLatin1Char('x')));
    EXPECT_EQ(FaceNameOf(description), QString(31, QLatin1Char('x')));
    EXPECT_EQ(description.lfFaceName[31], u'\0');
}

TEST(DeviceFont, NegativeHeightIsTheCharacterHeight) {
    const DeviceFont font(Description(QStringLiteral("Arial"), -40));
    EXPECT_EQ(QFontInfo(font.Font()).pixelSize(), 40);
    EXPECT_GT(font.CellHeight(), 40);
}

// A height read from a file at its limit and then zoomed reaches millions
// of pixels; the ends of int must build a font too.
TEST(DeviceFont, HeightsAtTheEndsOfIntBuildAFont) {
    for (const int height : {5'000'000, -5'000'000, std::numeric_limits<int>::max(),
                             std::numeric_limits<int>::min()}) {
        const DeviceFont font(Description(QStringLiteral("Arial"), height));
        EXPECT_GE(font.Font().pixelSize(), 1) << height;
    }
}

TEST(DeviceFont, PositiveHeightIsTheCellHeight) {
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
    EXPECT_NEAR(wide.AverageCharWidth(), 40, 2);
    EXPECT_LT(narrow.AverageCharWidth(), natural.AverageCharWidth());
}

// The average character width is weighted over the lowercase Latin letters
// and the space: for a Chinese face about half the character height, where
// the face files declare nearly the full height.
TEST(DeviceFont, AverageWidthIsTheLetterAverage) {
    struct Case {
        QString face;
        int height;
        int average;
    };
    const Case cases[] = {
        {QStringLiteral("黑体"), -16, 8},
        {QStringLiteral("宋体"), -25, 12},
        {QStringLiteral("Arial"), -16, 7},
        {QStringLiteral("Arial"), -100, 44},
    };
    for (const Case& c : cases) {
        const DeviceFont font(Description(c.face, c.height));
        EXPECT_NEAR(font.AverageCharWidth(), c.average, 1) << c.face.toStdString() << c.height;
    }
}

// A face without Latin letters takes the average its file declares. The
// fixture holds only 名 and 片: `pyftsubset NotoSansCJK-Regular.ttc
// --font-number=2 --unicodes=U+540D,U+7247 --layout-features=''` (fonttools),
// renamed "Corvessa Ideographs Only"; it declares 979/1000 of the em.
TEST(DeviceFont, FaceWithoutLettersUsesItsDeclaredAverage) {
    QFile file(QStringLiteral(CORVESSA_RENDER_TEST_DATA_DIR "/ideographs_only.otf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const MemoryFont installed(file.readAll());
    ASSERT_TRUE(installed.Families().contains(QStringLiteral("Corvessa Ideographs Only")));

    const QString face = QStringLiteral("Corvessa Ideographs Only");
    const DeviceFont natural(Description(face, -100));
    EXPECT_NEAR(natural.AverageCharWidth(), 98, 1);
    const DeviceFont half(Description(face, -100, 49));
    EXPECT_NEAR(half.AverageCharWidth(), 49, 1);
    EXPECT_NEAR(half.TextExtent(QStringLiteral("名片")).width(), 100, 2);
}

// Fonts of one description share what they measured, but not across a
// change of the fonts installed: a face that a design brings along
// measures as itself once it is there, and as the fallback once it is gone.
// Half its declared average width squeezes the face to half; the fallback,
// whose letters are narrower, much less.
TEST(DeviceFont, AFaceMeasuresAgainWhenItsFontComesOrGoes) {
    const LOGFONTW half = Description(QStringLiteral("Corvessa Ideographs Only"), -100, 49);
    const int fallback = DeviceFont(half).TextExtent(QStringLiteral("名片")).width();
    EXPECT_GT(fallback, 130);
    QFile file(QStringLiteral(CORVESSA_RENDER_TEST_DATA_DIR "/ideographs_only.otf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    {
        const MemoryFont installed(file.readAll());
        EXPECT_NEAR(DeviceFont(half).TextExtent(QStringLiteral("名片")).width(), 100, 2);
    }
    EXPECT_EQ(DeviceFont(half).TextExtent(QStringLiteral("名片")).width(), fallback);
}

TEST(DeviceFont, StyleFieldsReachTheFont) {
    LOGFONTW description = Description(QStringLiteral("Arial"), -30);
    description.lfWeight = 700;
    description.lfItalic = 1;
    description.lfUnderline = 1;
    description.lfStrikeOut = 1;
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
    for (const char16_t character : {u'f', u'W', u'j', u'中', u' '}) {
        const AbcWidths widths = font.CharAbcWidths(character);
        EXPECT_EQ(widths.Advance(), metrics.horizontalAdvance(QChar(character)));
        total += widths.Advance();
    }
    EXPECT_LT(font.CharAbcWidths(u'j').a, 1);
    EXPECT_EQ(font.TextExtent(QStringLiteral("fWj中 ")),
              QSize(total, font.Ascent() + font.Descent()));
}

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
    EXPECT_LT(other.TextExtent(text).width(), expected);
}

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
