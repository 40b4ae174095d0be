/*
 * Tests the settings wrapper COrvikRegistry against a user-scope INI store. It covers defaults for
 * absent values, round trips through a fresh instance, recovery from malformed raw text, and
 * storage of reals with six significant digits. The fixture clears the store before and after each
 * test. WriteRaw writes text directly, so tests can plant values the setters never produce.
 */
#include "shell/services/registry.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Each test starts from an empty store (the test main points QSettings at a
// private temporary folder).
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    // Removes every key from the user-scope INI store, so no test sees values left by another.
    static void Clear() {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Corvessa"),
                        QStringLiteral("Corvessa"));
        store.clear();
    }
    static void WriteRaw(const QString& name, const QString& value) {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Corvessa"),
                        QStringLiteral("Corvessa"));
        // Keys sit under the 1x20 group, and the value is stored as the given text, bypassing the
        // registry's own encoding.
        store.setValue(QStringLiteral("1x20/") + name, value);
    }
    COrvikRegistry registry;
};

} // namespace

TEST_F(RegistryTest, AbsentValuesGiveTheirDefaults) {
    EXPECT_FALSE(registry.HasPageSize());
    EXPECT_FALSE(registry.GetPageSize().has_value());
    EXPECT_EQ(registry.GetAutoSave(), 10);
    // Defaults are returned without writing anything to the store, which is why HasPageSize stays
    // false.
    EXPECT_DOUBLE_EQ(registry.GetPrintScaleFactor(), 100.0);
    EXPECT_TRUE(registry.GetShowDesignRulers());
    EXPECT_EQ(registry.GetHorizRulerSize(), 7);
    EXPECT_EQ(registry.GetVertRulerSize(), 5);
    EXPECT_DOUBLE_EQ(registry.GetGridSpacingF(), 50.0);
    EXPECT_TRUE(registry.GetGridSnap());
    EXPECT_EQ(registry.GetBitmapScaling(), 100);
    EXPECT_EQ(registry.GetAutoDragRange(), 15);
    EXPECT_EQ(registry.GetColour(QStringLiteral("COLOR_WIRE"), 0xFF0000u), 0xFF0000u);
    EXPECT_TRUE(registry.GetLibraries().isEmpty());
    EXPECT_EQ(registry.GetMaxUncompressedSize(), kDefaultMaxUncompressedSize);
    EXPECT_TRUE(registry.GetContainerKey().isEmpty());
}

TEST_F(RegistryTest, ValuesRoundTripInTheirEncodings) {
    registry.SetPageSize(QSize(960, 280));
    registry.SetGridSpacingF(25.0);
    registry.SetGridSnap(false);
    registry.SetAutoSave(0);
    registry.SetLibraries({QStringLiteral("/lib/a"), QStringLiteral("/lib/b")});
    registry.SetColour(QStringLiteral("COLOR_BUS"), 0x123456u);
    registry.SetInfo(QStringLiteral("姓名=张三"));

    // A new instance reads back what the first wrote, so each check covers the stored encoding and
    // not just the object in memory.
    COrvikRegistry again;
    ASSERT_TRUE(again.GetPageSize().has_value());
    EXPECT_EQ(*again.GetPageSize(), QSize(960, 280));
    EXPECT_DOUBLE_EQ(again.GetGridSpacingF(), 25.0);
    EXPECT_FALSE(again.GetGridSnap());
    EXPECT_EQ(again.GetAutoSave(), 0);
    EXPECT_EQ(again.GetLibraries(),
              (QStringList{QStringLiteral("/lib/a"), QStringLiteral("/lib/b")}));
    EXPECT_EQ(again.GetColour(QStringLiteral("COLOR_BUS"), 0), 0x123456u);
    EXPECT_EQ(again.GetInfo(), QStringLiteral("姓名=张三"));
    // A removal made through one instance is seen by the other, whose lookup then falls back to
    // the given default 0xFF.
    again.RemoveColour(QStringLiteral("COLOR_BUS"));
    EXPECT_EQ(registry.GetColour(QStringLiteral("COLOR_BUS"), 0xFFu), 0xFFu);
}

TEST_F(RegistryTest, PageSizeWithoutCommaLeavesTheCallersSize) {
    // Text without a comma counts as present for HasPageSize but yields no size. "1485,1050"
    // parses as width 1485 and height 1050.
    WriteRaw(QStringLiteral("PageSize"), QStringLiteral("700"));
    EXPECT_TRUE(registry.HasPageSize());
    EXPECT_FALSE(registry.GetPageSize().has_value());
    WriteRaw(QStringLiteral("PageSize"), QStringLiteral("1485,1050"));
    EXPECT_EQ(registry.GetPageSize().value_or(QSize()), QSize(1485, 1050));
}

TEST_F(RegistryTest, UnreadableValuesGiveTheirDefaults) {
    WriteRaw(QStringLiteral("AutoSave"), QStringLiteral("soon"));
    WriteRaw(QStringLiteral("GridSpacingF"), QStringLiteral("wide"));
    // A negative size is treated like unreadable text and gives the default.
    WriteRaw(QStringLiteral("MaxUncompressedSize"), QStringLiteral("-5"));
    EXPECT_EQ(registry.GetAutoSave(), 10);
    EXPECT_DOUBLE_EQ(registry.GetGridSpacingF(), 50.0);
    EXPECT_EQ(registry.GetMaxUncompressedSize(), kDefaultMaxUncompressedSize);
}

TEST_F(RegistryTest, RealsAreStoredWithSixSignificantDigits) {
    // 123.456789 rounded to six significant digits is 123.457.
    registry.SetPrintScaleFactor(123.456789);
    EXPECT_DOUBLE_EQ(registry.GetPrintScaleFactor(), 123.457);
}
