/*
 * Tests ListFile, which reads a list from a spreadsheet (xlsx or ods) or from CSV, telling the two
 * apart by file extension in any letter case. ReadAll drives it the way a batch does: ReadHead for
 * keys and prefixes, then ReadRow padded to the key count, with LineNumber taken after each row.
 * Spreadsheets give cells as the sheet shows them, empty prefixes and the sheet's own row numbers,
 * and a sheet can be chosen by name. A missing sheet, a file that unpacks past the cap and a row
 * with too many columns are each refused, while a CSV list keeps its prefix row.
 */
#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "base/streams/container_settings.h"
#include "carddata/batch/batch_error.h"
#include "carddata/batch/csv_file.h"
#include "carddata/batch/list_file.h"
#include "support/test_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString ListPath(const char* name) {
    return QStringLiteral(CORVESSA_LIST_DATA_DIR "/") + QString::fromUtf8(name);
}

struct ReadRows {
    QStringList keys;
    QStringList prefixes;
    std::vector<std::pair<int, QStringList>> records; // line, fields
};

// The cap bounds the bytes unpacked while reading. Each row is padded to the key count, and its
// line number is taken right after it is read.
ReadRows ReadAll(const QString& path, const QString& sheet = {},
                 std::int64_t cap = kDefaultMaxUncompressedSize) {
    ListFile file(path, sheet, cap);
    ReadRows rows;
    EXPECT_TRUE(file.ReadHead(rows.keys, rows.prefixes));
    for (QStringList fields; file.ReadRow(fields, static_cast<int>(rows.keys.size()), false);) {
        rows.records.emplace_back(file.LineNumber(), fields);
    }
    return rows;
}

// The list LibreOffice wrote from staff.fods, in both of its forms: cells as
// the sheet shows them, empty rows passed over, rows numbered as in the sheet.
class SpreadsheetListTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SpreadsheetListTest, CellsReadAsTheSheetShowsThem) {
    const ReadRows rows = ReadAll(ListPath(GetParam()));
    EXPECT_EQ(rows.keys, (QStringList{"姓名", "职位", "手机", "入职", "盒数", "照片"}));
    // The spreadsheet's head gives an empty prefix for each of its six keys.
    EXPECT_EQ(rows.prefixes, QStringList(6, QString()));
    ASSERT_EQ(rows.records.size(), 3U);
    // Records start at sheet row 3 and keep the sheet's numbering.
    EXPECT_EQ(rows.records[0].first, 3);
    EXPECT_EQ(rows.records[0].second, (QStringList{"张三", "经理", "13812345678", "2024年3月5日",
                                                   "2", "photos/portrait.jpg"}));
    EXPECT_EQ(rows.records[1].first, 4);
    EXPECT_EQ(rows.records[1].second, (QStringList{"李四", "设计  师", "13900000000", "2023/11/20",
                                                   "1.50", "photos/missing.png"}));
    EXPECT_EQ(rows.records[2].first, 5);
    EXPECT_EQ(rows.records[2].second,
              (QStringList{"王五", "顾问", "2.25", "", "1", "photos/wide.png"}));
}

TEST_P(SpreadsheetListTest, ASheetIsChosenByName) {
    EXPECT_EQ(ListFile::SheetNames(ListPath(GetParam()), kDefaultMaxUncompressedSize),
              (QStringList{"员工", "备用"}));
    const ReadRows rows = ReadAll(ListPath(GetParam()), QStringLiteral("备用"));
    EXPECT_EQ(rows.keys, QStringList{"姓名"});
    ASSERT_EQ(rows.records.size(), 1U);
    EXPECT_EQ(rows.records[0].second, QStringList{"赵六"});
}

TEST_P(SpreadsheetListTest, AMissingSheetIsRefusedByName) {
    try {
        ListFile file(ListPath(GetParam()), QStringLiteral("没有"), kDefaultMaxUncompressedSize);
        FAIL() << "no error";
    } catch (const BatchError& error) {
        EXPECT_EQ(error.Message(), SpreadsheetSheetMissingMessage(QStringLiteral("没有")));
    }
}

// Every part read counts against the cap, so a list that unpacks past it is
// refused before its rows are read.
TEST_P(SpreadsheetListTest, AListUnpackingPastTheCapIsRefused) {
    try {
        ReadAll(ListPath(GetParam()), {}, 2048);
        FAIL() << "no error";
    } catch (const BatchError& error) {
        EXPECT_EQ(error.Message(), SpreadsheetTooLargeMessage(2048));
    }
}

INSTANTIATE_TEST_SUITE_P(WrittenByLibreOffice, SpreadsheetListTest,
                         ::testing::Values("staff.xlsx", "staff.ods"));

TEST(SpreadsheetList, InlineStringsDates1904BuiltInFormatsAndTruthValues) {
    const ReadRows rows = ReadAll(ListPath("inline-1904.xlsx"));
    EXPECT_EQ(rows.keys, (QStringList{"姓名", "日期", "金额", "比例"}));
    ASSERT_EQ(rows.records.size(), 2U);
    EXPECT_EQ(rows.records[0].first, 2);
    EXPECT_EQ(rows.records[0].second, (QStringList{" 孙七 ", "1904/1/1", "1,234.50", "12.50%"}));
    EXPECT_EQ(rows.records[1].first, 4);
    EXPECT_EQ(rows.records[1].second, (QStringList{"周八", "", "TRUE", ""}));
}

TEST(SpreadsheetList, ACellPastTheMostColumnsIsRefused) {
    try {
        ReadAll(ListPath("too-many-columns.xlsx"));
        FAIL() << "no error";
    } catch (const BatchError& error) {
        EXPECT_EQ(error.Message(), InfoFileTooManyColumnsMessage(1, CCSVFile::kMaxColumns));
    }
}

TEST(SpreadsheetList, AFileThatIsNoSpreadsheetIsRefused) {
    const QTemporaryDir folder;
    // CSV text in files named .xlsx and .ods is refused as unreadable, because the extension alone
    // makes each of them a spreadsheet.
    for (const char* name : {"text.xlsx", "text.ods"}) {
        const QString path =
            WriteTestFile(QDir(folder.path()).filePath(QString::fromLatin1(name)), "姓名,电话\n");
        try {
            ListFile file(path, {}, kDefaultMaxUncompressedSize);
            ADD_FAILURE() << name << ": no error";
        } catch (const BatchError& error) {
            EXPECT_EQ(error.Message(), SpreadsheetUnreadableMessage()) << name;
        }
    }
}

TEST(SpreadsheetList, CsvListsKeepTheirPrefixRow) {
    const QTemporaryDir folder;
    const QString path = WriteTestFile(QDir(folder.path()).filePath(QStringLiteral("list.CSV")),
                                       "姓名,电话\n,电话:\n甲,1\n");
    // The extension decides whatever its case: a.XLSX counts as a spreadsheet without existing,
    // and a CSV file has no sheet names.
    EXPECT_FALSE(ListFile::IsSpreadsheet(path));
    EXPECT_TRUE(ListFile::SheetNames(path, kDefaultMaxUncompressedSize).isEmpty());
    EXPECT_TRUE(ListFile::IsSpreadsheet(QStringLiteral("a.XLSX")));
    const ReadRows rows = ReadAll(path);
    EXPECT_EQ(rows.prefixes, (QStringList{"", "电话:"}));
    ASSERT_EQ(rows.records.size(), 1U);
    EXPECT_EQ(rows.records[0].first, 3);
}

} // namespace
