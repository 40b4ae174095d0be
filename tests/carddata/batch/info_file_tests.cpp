/*
 * Tests SplitPrefix and WriteInfoFile. SplitPrefix divides a value after its first colon, ASCII or
 * full-width, or after its first space. WriteInfoFile writes a map as three CSV rows of keys,
 * prefixes and values. The written file is read back with CCSVFile, with the header trimmed and
 * the later rows padded to the key count.
 */
#include "carddata/batch/csv_file.h"
#include "carddata/batch/info_file.h"
#include "carddata/info/info_labels.h"
#include "carddata/info/info_map.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(InfoFileTest, SplitsThePrefixAfterTheFirstColonOrSpace) {
    struct Case {
        QString value;
        QString prefix;
        QString rest;
    };
    // The first separator wins: "Tel: 1 2" splits at the colon and leaves the space in the rest. A
    // value with no separator, or an empty value, is all rest.
    const Case cases[] = {
        {QStringLiteral("电话:123"), QStringLiteral("电话:"), QStringLiteral("123")},
        {QStringLiteral("传真：456"), QStringLiteral("传真："), QStringLiteral("456")},
        {QStringLiteral("Room 5"), QStringLiteral("Room "), QStringLiteral("5")},
        {QStringLiteral("Tel: 1 2"), QStringLiteral("Tel:"), QStringLiteral(" 1 2")},
        {QStringLiteral("张伟"), QString(), QStringLiteral("张伟")},
        {QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        const PrefixedValue split = SplitPrefix(c.value);
        EXPECT_EQ(split.prefix, c.prefix) << c.value.toStdString();
        EXPECT_EQ(split.value, c.rest) << c.value.toStdString();
    }
}

TEST(InfoFileTest, WritesTheLabelledKeysWithPrefixesAndValues) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("me.csv"));
    InfoLabelTables labels;
    // The custom Chinese label is placed after the 14 fixed Chinese keys, at column 14.
    labels.SetCustomLabel(InfoLanguage::Chinese, 16, QStringLiteral("生日"));
    InfoMap map;
    map.Set(QStringLiteral("电话"), QStringLiteral("电话:123"));
    map.Set(QStringLiteral("传真"), QStringLiteral("传真：456"));
    map.Set(QStringLiteral("en_Addr1"), QStringLiteral("Room 5"));
    map.Set(QStringLiteral("生日"), QStringLiteral("5月1日"));
    WriteInfoFile(path, map, labels, TextCodePage::Gbk);

    CCSVFile file(path, false);
    QStringList keys;
    QStringList prefixes;
    QStringList values;
    ASSERT_TRUE(file.ReadRow(keys, 0, true));
    ASSERT_TRUE(file.ReadRow(prefixes, static_cast<int>(keys.size()), false));
    ASSERT_TRUE(file.ReadRow(values, static_cast<int>(keys.size()), false));
    QStringList more;
    // The file must hold exactly these three rows.
    EXPECT_FALSE(file.ReadRow(more, 0, false));

    // 14 fixed and one custom Chinese label, 14 English ones.
    ASSERT_EQ(keys.size(), 29);
    EXPECT_EQ(keys[0], QStringLiteral("姓名"));
    EXPECT_EQ(keys[14], QStringLiteral("生日"));
    EXPECT_EQ(keys[15], QStringLiteral("en_Name"));
    const auto column = [&keys](const char* key) { return keys.indexOf(QString::fromUtf8(key)); };
    EXPECT_EQ(prefixes[column("电话")], QStringLiteral("电话:"));
    EXPECT_EQ(values[column("电话")], QStringLiteral("123"));
    // The prefix and the value together give back the map's text, for the ASCII colon and the
    // full-width colon alike.
    EXPECT_EQ(prefixes[column("电话")] + values[column("电话")], QStringLiteral("电话:123"));
    EXPECT_EQ(prefixes[column("传真")] + values[column("传真")], QStringLiteral("传真：456"));
    EXPECT_EQ(prefixes[column("en_Addr1")], QStringLiteral("Room "));
    EXPECT_EQ(values[column("en_Addr1")], QStringLiteral("5"));
    EXPECT_EQ(values[column("生日")], QStringLiteral("5月1日"));
    EXPECT_TRUE(prefixes[column("姓名")].isEmpty());
}

} // namespace
