/*
 * Tests InfoMap, the ordered key/value store of personal information, and its text form, written
 * by StoredInfoText and read by ParseStoredInfo. Keys that name no fixed slot become custom labels
 * in InfoLabelTables. TakeFormIntoInfo turns an InfoForm into a map, and FormFromInfo turns the
 * map back into a form through the labels that TakeFormIntoInfo or LoadPersonalInfo set in the
 * same tables. StorePersonalInfo and LoadPersonalInfo carry the map through the settings.
 */
#include "base/services/registry.h"
#include "carddata/info/info_form.h"
#include "carddata/info/info_labels.h"
#include "carddata/info/info_map.h"
#include "support/empty_settings_store.h"

#include <gtest/gtest.h>

namespace {

TEST(InfoMapTest, StoredFormRoundTripsInOrder) {
    // Setting 姓名 a second time keeps its first place and takes the new value; the empty value of
    // en_Tel is still stored.
    InfoMap map;
    map.Set(QStringLiteral("姓名"), QStringLiteral("张伟"));
    map.Set(QStringLiteral("en_Tel"), QString());
    map.Set(QStringLiteral("电话"), QStringLiteral("电话:123"));
    map.Set(QStringLiteral("姓名"), QStringLiteral("李娜"));
    // Each entry is written as key, bar, value; entries are joined by a newline, with none after
    // the last.
    const QString stored = StoredInfoText(map);
    EXPECT_EQ(stored, QStringLiteral("姓名|李娜\nen_Tel|\n电话|电话:123"));
    EXPECT_EQ(ParseStoredInfo(stored).Entries(), map.Entries());
    EXPECT_TRUE(StoredInfoText(InfoMap()).isEmpty());
}

TEST(InfoMapTest, KeysAreFoundAfterReplacingAndClearing) {
    InfoMap map;
    // Filling 1000 keys and then replacing k500 checks that a replace keeps both the count and the
    // entry's place at index 500.
    for (int column = 0; column < 1000; ++column) {
        map.Set(QStringLiteral("k%1").arg(column), QStringLiteral("v%1").arg(column));
    }
    map.Set(QStringLiteral("k500"), QStringLiteral("again"));
    ASSERT_EQ(map.Entries().size(), 1000U);
    EXPECT_EQ(map.Entries()[500], (InfoMap::Entry{"k500", "again"}));
    EXPECT_EQ(map.Value(QStringLiteral("k999")), QStringLiteral("v999"));
    EXPECT_FALSE(map.Contains(QStringLiteral("k1000")));
    // After Clear the old keys are gone, and a new Set starts the order again from the first
    // entry.
    map.Clear();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(map.Contains(QStringLiteral("k1")));
    map.Set(QStringLiteral("k1"), QStringLiteral("new"));
    EXPECT_EQ(map.Entries(), (std::vector<InfoMap::Entry>{{"k1", "new"}}));
}

TEST(InfoMapTest, ParsingStopsAtAnEntryWithoutBar) {
    struct Case {
        const char* stored;
        std::vector<InfoMap::Entry> entries;
    };
    // Parsing splits each line at its first bar and lets a later duplicate key replace the earlier
    // value. It keeps empty and "en_" keys, and drops the first line that has no bar along with
    // every line after it.
    const Case cases[] = {
        {"", {}},
        {"a|1\nb|2", {{"a", "1"}, {"b", "2"}}},
        {"a|1\nbroken\nc|3", {{"a", "1"}}},
        {"a|1\na|2", {{"a", "2"}}},
        {"a|x|y\n", {{"a", "x|y"}}},
        {"|v\nen_|w", {{"", "v"}, {"en_", "w"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseStoredInfo(QString::fromUtf8(c.stored)).Entries(), c.entries) << c.stored;
    }
}

TEST(InfoMapTest, KeysThatNameNoFixedSlotBecomeCustomLabels) {
    InfoMap map;
    for (const char* key : {"姓名", "生日", "en_Name", "en_Birthday", "爱好", "en_", "籍贯",
                            "星座", "en_Hobby"}) {
        map.Set(QString::fromUtf8(key), QStringLiteral("v"));
    }
    // Fixed keys such as 姓名 and en_Name take no slot. The other keys fill the custom slots from 15
    // on, in map order: Chinese keys as they stand, English ones with their "en_" prefix removed.
    InfoLabelTables labels;
    RestoreCustomLabels(map, labels);
    EXPECT_EQ(labels.Label(InfoLanguage::Chinese, 15), QStringLiteral("生日"));
    EXPECT_EQ(labels.Label(InfoLanguage::Chinese, 16), QStringLiteral("爱好"));
    EXPECT_EQ(labels.Label(InfoLanguage::Chinese, 17), QStringLiteral("籍贯"));
    EXPECT_EQ(labels.Label(InfoLanguage::English, 15), QStringLiteral("Birthday"));
    // "en_" gives an empty label, which leaves its slot free for the next.
    EXPECT_EQ(labels.Label(InfoLanguage::English, 16), QStringLiteral("Hobby"));
    EXPECT_TRUE(labels.Label(InfoLanguage::English, 17).isEmpty());
    // Key gives the slot's label back as a map key, adding "en_" for the English table.
    EXPECT_EQ(labels.Key(InfoLanguage::English, 15), QStringLiteral("en_Birthday"));
}

TEST(InfoMapTest, LongCustomLabelsAreCutTo63Characters) {
    const QString seventy = QString(70, QChar(u'长'));
    InfoLabelTables labels;
    labels.SetCustomLabel(InfoLanguage::Chinese, 15, seventy);
    EXPECT_EQ(labels.Label(InfoLanguage::Chinese, 15), seventy.left(63));

    // A label restored from a long "en_" key is cut the same way.
    InfoMap map;
    map.Set(QStringLiteral("en_") + seventy, QStringLiteral("v"));
    InfoLabelTables restored;
    RestoreCustomLabels(map, restored);
    EXPECT_EQ(restored.Label(InfoLanguage::English, 15), seventy.left(63));

    // Confirming a form cuts the label before building its key, so the stored key matches the
    // label in its slot.
    InfoForm form = FormFromInfo(InfoMap(), labels);
    form.english.customLabels[1] = seventy;
    InfoMap confirmed;
    TakeFormIntoInfo(form, confirmed, labels);
    EXPECT_EQ(labels.Label(InfoLanguage::English, 16), seventy.left(63));
    EXPECT_TRUE(confirmed.Contains(QStringLiteral("en_") + seventy.left(63)));
}

TEST(InfoMapTest, ConfirmedFormWritesEveryKeyAndTheLaterSlotWins) {
    InfoLabelTables labels;
    InfoForm form;
    // customLabels[i] names value slot 14 + i, so 生日 labels values[14] and becomes its key.
    form.chinese.values[0] = QStringLiteral("张伟");
    form.english.values[0] = QStringLiteral("Zhang Wei");
    form.chinese.customLabels[0] = QStringLiteral("生日");
    form.chinese.values[14] = QStringLiteral("5月1日");
    // Slots 16 and 17 both have the empty key; 17's value stays.
    form.chinese.values[15] = QStringLiteral("sixteen");
    form.chinese.values[16] = QStringLiteral("seventeen");
    InfoMap map;
    map.Set(QStringLiteral("stale"), QStringLiteral("gone"));
    // The map loses keys that the form does not give. Every slot's key is written, empty values
    // included, so for a shared key the later slot's value is the one left.
    TakeFormIntoInfo(form, map, labels);

    EXPECT_FALSE(map.Contains(QStringLiteral("stale")));
    EXPECT_EQ(map.Value(QStringLiteral("姓名")), QStringLiteral("张伟"));
    EXPECT_EQ(map.Value(QStringLiteral("en_Name")), QStringLiteral("Zhang Wei"));
    EXPECT_EQ(map.Value(QStringLiteral("生日")), QStringLiteral("5月1日"));
    EXPECT_EQ(map.Value(QString()), QStringLiteral("seventeen"));
    EXPECT_TRUE(map.Contains(QStringLiteral("电话")));
    EXPECT_TRUE(map.Value(QStringLiteral("电话")).isEmpty());
    // 14 fixed keys per language, "生日", and "" and "en_" once each.
    EXPECT_EQ(map.Entries().size(), 16U + 15U);

    // Read back through the same labels, the form shows the values and the custom label again.
    const InfoForm shown = FormFromInfo(map, labels);
    EXPECT_EQ(shown.chinese.values[0], QStringLiteral("张伟"));
    EXPECT_EQ(shown.chinese.customLabels[0], QStringLiteral("生日"));
    EXPECT_EQ(shown.english.values[0], QStringLiteral("Zhang Wei"));
}

TEST(InfoMapTest, CustomLabelsAndValuesComeBackAfterARestart) {
    const EmptySettingsStore store;
    {
        InfoLabelTables labels;
        InfoForm form;
        form.chinese.customLabels[0] = QStringLiteral("生日");
        form.chinese.values[14] = QStringLiteral("5月1日");
        form.english.customLabels[2] = QStringLiteral("Hobby");
        form.english.values[16] = QStringLiteral("chess");
        form.english.values[0] = QStringLiteral("Zhang Wei");
        InfoMap map;
        TakeFormIntoInfo(form, map, labels);
        // The labels and the map live only in this scope, so anything seen below can come only
        // through the stored settings.
        COrvikRegistry settings;
        StorePersonalInfo(map, settings);
    }
    // What a new process does at start-up.
    InfoLabelTables labels;
    // The English label set in customLabels[2] comes back in slot 15, the first free one. Its
    // value, chess, therefore shows at values[14], not values[16].
    const InfoMap map = LoadPersonalInfo(COrvikRegistry(), labels);
    EXPECT_EQ(labels.Label(InfoLanguage::Chinese, 15), QStringLiteral("生日"));
    EXPECT_EQ(labels.Label(InfoLanguage::English, 15), QStringLiteral("Hobby"));
    const InfoForm shown = FormFromInfo(map, labels);
    EXPECT_EQ(shown.chinese.values[14], QStringLiteral("5月1日"));
    EXPECT_EQ(shown.english.values[14], QStringLiteral("chess"));
    EXPECT_EQ(shown.english.values[0], QStringLiteral("Zhang Wei"));
}

TEST(InfoMapTest, AbsentSettingGivesNoInformation) {
    const EmptySettingsStore store;
    InfoLabelTables labels;
    // Nothing stored gives an empty map and leaves the custom label in slot 15 empty.
    EXPECT_TRUE(LoadPersonalInfo(COrvikRegistry(), labels).IsEmpty());
    EXPECT_TRUE(labels.Label(InfoLanguage::Chinese, 15).isEmpty());
}

} // namespace
