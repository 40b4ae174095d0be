/*
 * Checks the settings registry against its INI store on disk: defaults for absent values, round
 * trips of each encoding, clamping of unreadable or out-of-range text, and when changes reach the
 * file. Tests work through the registry's setters and getters. Two helpers touch the file through
 * a separate QSettings, either to act as another process writing or to see what was really saved.
 * Registry objects in one process share their values. Sync both writes pending changes and takes
 * in what others wrote, so raw writes are followed by a Sync. The delayed write runs on the event
 * loop, which QTest::qWaitFor keeps turning.
 */
#include "base/services/registry.h"

#include "support/empty_settings_store.h"

#include <QFile>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Each test starts from an empty store (the test main points QSettings at a
// private temporary folder).
class RegistryTest : public ::testing::Test {
protected:
    // Another process writing the file: the store takes it in at its next sync.
    static void WriteRaw(const QString& name, const QString& value) {
        {
            // The inner scope destroys this QSettings before the Sync below, and Qt writes its
            // changes to the file on destruction. The key prefix matches ReadRaw's, so both
            // helpers address the same entries the registry keeps.
            QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Corvessa"),
                            QStringLiteral("Corvessa"));
            store.setValue(QStringLiteral("1x20/") + name, value);
        }
        // Without this sync the registry would keep serving its own copy and miss the raw text.
        COrvikRegistry::Sync();
    }
    // What the file holds, read apart from the store's copy.
    static QString ReadRaw(const QString& name) {
        // A fresh QSettings reads the file itself, so values still waiting in the registry's
        // delayed write show up here as empty.
        QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Corvessa"),
                        QStringLiteral("Corvessa"));
        return store.value(QStringLiteral("1x20/") + name).toString();
    }

    // Members are built in declaration order, so this one is constructed before the registry below
    // it.
    const EmptySettingsStore emptyStore;
    COrvikRegistry registry;
};

} // namespace

// Each getter falls back to its own default when the store has no entry. Page size has no default
// at all: it is reported as absent.
TEST_F(RegistryTest, AbsentValuesGiveTheirDefaults) {
    EXPECT_FALSE(registry.HasPageSize());
    EXPECT_FALSE(registry.GetPageSize().has_value());
    EXPECT_EQ(registry.GetAutoSave(), 10);
    EXPECT_DOUBLE_EQ(registry.GetPrintScaleFactor(), 100.0);
    EXPECT_TRUE(registry.GetShowDesignRulers());
    EXPECT_EQ(registry.GetHorizRulerSize(), 7);
    EXPECT_EQ(registry.GetVertRulerSize(), 5);
    EXPECT_DOUBLE_EQ(registry.GetGridSpacingF(), 50.0);
    EXPECT_TRUE(registry.GetGridSnap());
    EXPECT_EQ(registry.GetBitmapScaling(), 100);
    EXPECT_EQ(registry.GetAutoDragRange(), 15);
    // With no stored colour, the caller's fallback comes back unchanged.
    EXPECT_EQ(registry.GetColour(QStringLiteral("COLOR_WIRE"), 0xFF0000u), 0xFF0000u);
    EXPECT_TRUE(registry.GetLibraries().isEmpty());
    EXPECT_EQ(registry.GetMaxUncompressedSize(), kDefaultMaxUncompressedSize);
    EXPECT_TRUE(registry.GetContainerKey().isEmpty());
}

// Values set through one registry are read through a second object without a Sync, so the two
// share one copy of the values.
TEST_F(RegistryTest, ValuesRoundTripInTheirEncodings) {
    registry.SetPageSize(QSize(960, 280));
    registry.SetGridSpacingF(25.0);
    registry.SetGridSnap(false);
    registry.SetAutoSave(0);
    registry.SetLibraries({QStringLiteral("/lib/a"), QStringLiteral("/lib/b")});
    registry.SetColour(QStringLiteral("COLOR_BUS"), 0x123456u);
    // The info text holds non-Latin characters and an '=' that the INI encoding must keep intact.
    registry.SetInfo(QStringLiteral("姓名=张三"));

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
    // Removing through the second object is seen by the first, which then returns its fallback
    // 0xFF.
    again.RemoveColour(QStringLiteral("COLOR_BUS"));
    EXPECT_EQ(registry.GetColour(QStringLiteral("COLOR_BUS"), 0xFFu), 0xFFu);
}

// "700" counts as present, since HasPageSize is true, yet it cannot be split into width and
// height, so GetPageSize gives no value. "1485,1050" parses to QSize(1485, 1050).
TEST_F(RegistryTest, PageSizeWithoutCommaLeavesTheCallersSize) {
    WriteRaw(QStringLiteral("PageSize"), QStringLiteral("700"));
    EXPECT_TRUE(registry.HasPageSize());
    EXPECT_FALSE(registry.GetPageSize().has_value());
    WriteRaw(QStringLiteral("PageSize"), QStringLiteral("1485,1050"));
    EXPECT_EQ(registry.GetPageSize().value_or(QSize()), QSize(1485, 1050));
}

// Text that does not parse gives the default, not a clamped value. "-5" for the uncompressed cap
// is treated as unreadable and gives kDefaultMaxUncompressedSize rather than the least cap.
TEST_F(RegistryTest, UnreadableValuesGiveTheirDefaults) {
    WriteRaw(QStringLiteral("AutoSave"), QStringLiteral("soon"));
    WriteRaw(QStringLiteral("GridSpacingF"), QStringLiteral("wide"));
    WriteRaw(QStringLiteral("MaxUncompressedSize"), QStringLiteral("-5"));
    EXPECT_EQ(registry.GetAutoSave(), 10);
    EXPECT_DOUBLE_EQ(registry.GetGridSpacingF(), 50.0);
    EXPECT_EQ(registry.GetMaxUncompressedSize(), kDefaultMaxUncompressedSize);
}

TEST_F(RegistryTest, HostileNumbersAreClampedIntoTheirRanges) {
    // The const reference allows only const getters inside the lambdas of the table.
    const COrvikRegistry& r = registry;
    // Every getter result is turned into text, so cases of int, int64, double and optional types
    // fit one table.
    const auto number = [](auto value) { return QString::number(value); };
    // Each row names a stored key, the raw text written to the file, a reader and the expected
    // clamped result. For example, AutoSave "35792" reads as 60 and "-2147483648" as 0.
    // PrintScaleFactor "1e308" reads as 1000, "-inf" and "0" as 1, and "nan" as the default 100.
    // PageSize "0,2147483647" reads as 10,100000, each side clamped on its own.
    const struct {
        const char* name;
        const char* stored;
        std::function<QString()> read; // the getter's value, as text
        QString expected;
    } cases[] = {
        {"MostElementDepth", "0", [&] { return number(r.GetMostElementDepth()); },
         number(kLeastElementDepthLimit)},
        {"MostElementDepth", "-1", [&] { return number(r.GetMostElementDepth()); },
         number(kLeastElementDepthLimit)},
        {"MostElementDepth", "100000", [&] { return number(r.GetMostElementDepth()); },
         number(kMostElementDepthLimit)},
        {"MostElementDepth", "200", [&] { return number(r.GetMostElementDepth()); }, "200"},
        {"MaxUncompressedSize", "9223372036854775807",
         [&] { return number(r.GetMaxUncompressedSize()); }, number(kMostMaxUncompressedSize)},
        {"MaxUncompressedSize", "1", [&] { return number(r.GetMaxUncompressedSize()); },
         number(kLeastMaxUncompressedSize)},
        {"MaxUncompressedSize", "1000000", [&] { return number(r.GetMaxUncompressedSize()); },
         "1000000"},
        {"AutoSave", "35792", [&] { return number(r.GetAutoSave()); }, "60"},
        {"AutoSave", "2147483647", [&] { return number(r.GetAutoSave()); }, "60"},
        {"AutoSave", "-2147483648", [&] { return number(r.GetAutoSave()); }, "0"},
        {"AutoSave", "15", [&] { return number(r.GetAutoSave()); }, "15"},
        {"HorizRulerSize", "-3", [&] { return number(r.GetHorizRulerSize()); }, "1"},
        {"VertRulerSize", "1000", [&] { return number(r.GetVertRulerSize()); }, "26"},
        {"ShowGrid", "7", [&] { return number(r.GetShowGrid()); }, "1"},
        {"Units", "-1", [&] { return number(r.GetUnits()); }, "0"},
        {"Units", "9", [&] { return number(r.GetUnits()); }, "2"},
        {"BitmapType", "5", [&] { return number(r.GetBitmapType()); }, "1"},
        {"BitmapScaling", "0", [&] { return number(r.GetBitmapScaling()); }, "1"},
        {"BitmapScaling", "100000", [&] { return number(r.GetBitmapScaling()); }, "100"},
        {"PinLength", "0", [&] { return number(r.GetPinLength()); }, "1"},
        {"PinNumberPos", "-4", [&] { return number(r.GetPinNumberPos()); }, "0"},
        {"AutoDragRange", "99999999", [&] { return number(r.GetAutoDragRange()); }, "1000"},
        {"PrintScaleFactor", "1e308", [&] { return number(r.GetPrintScaleFactor()); }, "1000"},
        {"PrintScaleFactor", "-inf", [&] { return number(r.GetPrintScaleFactor()); }, "1"},
        {"PrintScaleFactor", "nan", [&] { return number(r.GetPrintScaleFactor()); }, "100"},
        {"PrintScaleFactor", "0", [&] { return number(r.GetPrintScaleFactor()); }, "1"},
        {"GridSpacingF", "0", [&] { return number(r.GetGridSpacingF()); }, "1"},
        {"GridSpacingF", "inf", [&] { return number(r.GetGridSpacingF()); }, "10000"},
        {"GridSpacingF", "12.5", [&] { return number(r.GetGridSpacingF()); }, "12.5"},
        {"Grid", "-7", [&] { return number(r.GetGrid().value_or(-1)); }, "1"},
        {"PageSize", "0,2147483647",
         [&] {
             // An absent page size would print as -1,-1 from an invalid QSize, which fails the
             // comparison.
             const QSize size = r.GetPageSize().value_or(QSize());
             return QStringLiteral("%1,%2").arg(size.width()).arg(size.height());
         },
         "10,100000"},
    };
    // Rows run in order on one registry, and each raw write replaces the previous value of its
    // key.
    for (const auto& [name, stored, read, expected] : cases) {
        // The trace names the failing row by key and stored text.
        SCOPED_TRACE(std::string(name) + "=" + stored);
        WriteRaw(QString::fromLatin1(name), QString::fromLatin1(stored));
        EXPECT_EQ(read(), expected);
    }
    // The container's cap reaches the stream clamped.
    WriteRaw(QStringLiteral("MaxUncompressedSize"), QStringLiteral("9223372036854775807"));
    // GetContainerSettings carries the clamped cap, not the raw INT64_MAX text, into the stream
    // settings.
    EXPECT_EQ(registry.GetContainerSettings().maxUncompressedSize, kMostMaxUncompressedSize);
}

// 123.456789 kept to six significant digits is 123.457, and that is what comes back on reading.
TEST_F(RegistryTest, RealsAreStoredWithSixSignificantDigits) {
    registry.SetPrintScaleFactor(123.456789);
    EXPECT_DOUBLE_EQ(registry.GetPrintScaleFactor(), 123.457);
}

// A choice the user just made survives a crash: the event loop writes it
// within a second, a burst of changes together, without an explicit sync.
TEST_F(RegistryTest, ChangesReachTheFileWithinASecondOnTheirOwn) {
    // The one-second wait below only holds if the write delay is no longer than that.
    static_assert(COrvikRegistry::kWriteDelayMs <= 1000);
    registry.SetPrintBandW(true);
    registry.SetPrintScaleFactor(156.3);
    registry.SetPageSize(QSize(780, 460));
    // Right after the setters the file still lacks the first of the three values, so nothing is
    // written synchronously.
    EXPECT_TRUE(ReadRaw(QStringLiteral("PrintBandW")).isEmpty()) << "written at once";
    // The wait is for the last value set. Once it arrives, the two earlier ones are checked too,
    // which shows the burst was written together.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return ReadRaw(QStringLiteral("PageSize")) == QStringLiteral("780,460"); }, 1000));
    EXPECT_EQ(ReadRaw(QStringLiteral("PrintBandW")), QStringLiteral("1"));
    EXPECT_EQ(ReadRaw(QStringLiteral("PrintScaleFactor")), QStringLiteral("156.3"));

    // A removal goes through the same delayed write and deletes the key from the file.
    registry.Remove(QStringLiteral("PrintBandW"));
    EXPECT_TRUE(
        QTest::qWaitFor([] { return ReadRaw(QStringLiteral("PrintBandW")).isEmpty(); }, 1000));
    // The removal touched only PrintBandW; the page size set earlier is still held.
    EXPECT_EQ(registry.GetPageSize(), QSize(780, 460));
}

// Without waiting for the timer, Sync is what pushes pending values to the file.
TEST_F(RegistryTest, ValuesReachTheFileWhenSynced) {
    registry.SetAutoSave(3);
    registry.SetLibraries({QStringLiteral("/lib/a")});
    EXPECT_EQ(registry.GetAutoSave(), 3);
    // Before Sync, the getter already returns 3 from the registry's copy while the file has
    // nothing.
    EXPECT_TRUE(ReadRaw(QStringLiteral("AutoSave")).isEmpty());

    COrvikRegistry::Sync();
    EXPECT_EQ(ReadRaw(QStringLiteral("AutoSave")), QStringLiteral("3"));
    // A one-element list is stored as the bare path.
    EXPECT_EQ(ReadRaw(QStringLiteral("Libraries")), QStringLiteral("/lib/a"));

    registry.Remove(QStringLiteral("Libraries"));
    COrvikRegistry::Sync();
    EXPECT_TRUE(ReadRaw(QStringLiteral("Libraries")).isEmpty());
    // A fresh registry still reads 3 after the Libraries removal, so removing one key leaves the
    // others alone.
    EXPECT_EQ(COrvikRegistry().GetAutoSave(), 3);
}

// WriteRaw ends with a Sync, so this one call both takes in AutoSave 25 from the file and writes
// the registry's unsynced Units 1 out, losing neither.
TEST_F(RegistryTest, SyncTakesInWhatOthersWrote) {
    registry.SetUnits(1);
    WriteRaw(QStringLiteral("AutoSave"), QStringLiteral("25"));
    EXPECT_EQ(registry.GetAutoSave(), 25);
    EXPECT_EQ(registry.GetUnits(), 1);
    EXPECT_EQ(ReadRaw(QStringLiteral("Units")), QStringLiteral("1"));
}

// Deleting the file and then checking whether a Sync recreates it shows whether anything was
// counted as changed.
TEST_F(RegistryTest, WritingTheValuesItHoldsLeavesTheFileAlone) {
    registry.SetAutoSave(5);
    registry.SetGridSnap(false);
    COrvikRegistry::Sync();
    const QString file = COrvikRegistry::StoreFilePath();
    ASSERT_TRUE(QFile::exists(file));
    ASSERT_TRUE(QFile::remove(file));

    // Setting the values already held marks nothing as changed.
    registry.SetAutoSave(5);
    registry.SetGridSnap(false);
    // Units goes to 2, back to 0 and is then removed, and a key that does not exist is removed
    // too. After the earlier file was deleted, the sync below still does not recreate it.
    registry.SetUnits(2);
    registry.SetUnits(0);
    registry.Remove(QStringLiteral("Units"));
    registry.Remove(QStringLiteral("NoSuchValue"));
    COrvikRegistry::Sync();
    EXPECT_FALSE(QFile::exists(file));

    // A real change does mark the store, and the next Sync writes the file again.
    registry.SetAutoSave(6);
    COrvikRegistry::Sync();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(ReadRaw(QStringLiteral("AutoSave")), QStringLiteral("6"));
}

// The test main must set XDG_CONFIG_HOME, and the store file must lie under it, so a test run
// never touches the user's own settings.
TEST_F(RegistryTest, TestsKeepTheStoreInTheirPrivateFolder) {
    const QString privateFolder = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(privateFolder.isEmpty());
    EXPECT_TRUE(COrvikRegistry::StoreFilePath().startsWith(privateFolder + QLatin1Char('/')))
        << COrvikRegistry::StoreFilePath().toStdString();
}
