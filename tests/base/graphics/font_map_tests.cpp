/*
 * Checks that design face names, both Chinese and Western, resolve to the installed families
 * through the font lookup and through Qt's own font matching. It also checks that unknown faces
 * and a missing map file behave predictably. The table of mapped faces is the single list that
 * both resolution paths are checked against.
 */
#include "base/graphics/font_lookup.h"
#include "base/graphics/font_map.h"

#include <QFont>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

struct FaceCase {
    const char* face;
    const char* family;
};

// The faces that designs name, with the installed equivalent that both
// fontconfig and the painter must choose.
const FaceCase kMappedFaces[] = {
    {"黑体", "Noto Sans CJK SC"},       {"SimHei", "Noto Sans CJK SC"},
    {"微软雅黑", "Noto Sans CJK SC"},   {"Microsoft YaHei", "Noto Sans CJK SC"},
    {"宋体", "Noto Serif CJK SC"},      {"SimSun", "Noto Serif CJK SC"},
    {"楷体", "Noto Serif CJK SC"},      {"KaiTi", "Noto Serif CJK SC"},
    {"仿宋", "Noto Serif CJK SC"},      {"FangSong", "Noto Serif CJK SC"},
    {"Arial", "Liberation Sans"},       {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

// Each mapped face must name its expected family, must not be a fallback, and must have a font
// file on disk.
TEST(FontMap, FontconfigResolvesMappedFacesWithoutFallback) {
    for (const FaceCase& c : kMappedFaces) {
        const FontResolution resolution = ResolveFontFace(QString::fromUtf8(c.face));
        EXPECT_EQ(resolution.family, QString::fromUtf8(c.family)) << c.face;
        EXPECT_FALSE(resolution.isFallback) << c.face;
        EXPECT_FALSE(FindFontFile(QString::fromUtf8(c.face)).isEmpty()) << c.face;
    }
}

TEST(FontMap, PainterAgreesWithFontconfig) {
    for (const FaceCase& c : kMappedFaces) {
        QFont font(QString::fromUtf8(c.face));
        font.setPixelSize(20);
        // QFontInfo reports the family Qt actually matched, which must be the same one fontconfig
        // chose.
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.family)) << c.face;
    }
}

TEST(FontMap, CourierNewIsMonospaced) {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(20);
    EXPECT_TRUE(QFontInfo(font).fixedPitch());
}

TEST(FontLookup, UnknownFaceIsAFallbackWithoutFile) {
    // An unknown face still yields some family to draw with, but it is marked as a fallback and
    // has no file.
    const FontResolution resolution = ResolveFontFace(QStringLiteral("No Such Face 4711"));
    EXPECT_TRUE(resolution.isFallback);
    EXPECT_FALSE(resolution.family.isEmpty());
    EXPECT_TRUE(FindFontFile(QStringLiteral("No Such Face 4711")).isEmpty());
}

TEST(FontLookup, InstalledFaceFindsItsFile) {
    EXPECT_TRUE(FindFontFile(QStringLiteral("Liberation Sans")).endsWith(QStringLiteral(".ttf")));
    EXPECT_TRUE(FindFontFile(QStringLiteral("黑体")).contains(QStringLiteral("NotoSansCJK")));
}

TEST(FontMap, MissingMapFileLeavesTheConfigurationAlone) {
    // Loading from a path that does not exist reports failure, and 黑体 still resolves as before.
    EXPECT_FALSE(LoadFontMap(std::filesystem::path("/nonexistent/corvessa-fonts.conf")));
    EXPECT_EQ(ResolveFontFace(QStringLiteral("黑体")).family, QStringLiteral("Noto Sans CJK SC"));
}

} // namespace
