/*
 * Checks that NumberCellText turns a cell's number and its format code into the text a spreadsheet
 * shows: the general format, sections, percent, exponent, quoted literals and dates. It also
 * checks that BuiltInNumberFormat maps numbered built-in formats to codes, giving empty text for
 * numbers it does not know.
 */
#include "carddata/batch/sheet_number_format.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the number, the format code, and the text expected for them.
struct FormatCase {
    double value;
    const char* code;
    const char* shown;
};

TEST(SheetNumberFormat, NumbersReadAsTheSheetShowsThem) {
    // The value 0.1 + 0.2 must read as 0.3, so the general format rounds away binary noise. Serial
    // 61 must read as 1900-03-01; with 1 as 1900-01-01, that means serial 60 is counted as 29
    // February 1900.
    const FormatCase cases[] = {
        {13812345678, "General", "13812345678"},
        {13812345678, "", "13812345678"},
        {1e20, "General", "100000000000000000000"},
        {0.1 + 0.2, "General", "0.3"},
        {2.0, "General", "2"},
        {-7.25, "General", "-7.25"},
        {5, "@", "5"},
        {1.5, "0.00", "1.50"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-1234.5, "#,##0", "-1,235"},
        {-3, "0;(0)", "(3)"},
        {0, "0.0;-0.0;\"零\"", "零"},
        {0.256, "0.0%", "25.6%"},
        {8, "0.##", "8."},
        {12345, "0.00E+00", "1.23E+04"},
        {42, "\"¥\"#,##0.00", "¥42.00"},
        {45356, "yyyy\\年m\\月d\\日", "2024年3月5日"},
        {45356, "yyyy\"年\"mm\"月\"dd\"日\"", "2024年03月05日"},
        {45250, "yyyy/mm/dd", "2023/11/20"},
        {45356.75, "yyyy-mm-dd hh:mm", "2024-03-05 18:00"},
        {45356.75, "h:mm AM/PM", "6:00 PM"},
        {45356.5, "[$-804]yyyy/m/d h:mm:ss", "2024/3/5 12:00:00"},
        {45356, "d-mmm-yy", "5-Mar-24"},
        {45356, "dddd, mmmm d", "Tuesday, March 5"},
        {1, "yyyy-mm-dd", "1900-01-01"},
        {61, "yyyy-mm-dd", "1900-03-01"},
    };
    for (const FormatCase& test : cases) {
        EXPECT_EQ(NumberCellText(test.value, QString::fromUtf8(test.code), false),
                  QString::fromUtf8(test.shown))
            << test.value << " as " << test.code;
    }
}

TEST(SheetNumberFormat, BuiltInFormatsAndDatesFrom1904) {
    EXPECT_EQ(NumberCellText(45356, BuiltInNumberFormat(14), false), QStringLiteral("2024/3/5"));
    EXPECT_EQ(NumberCellText(45356, BuiltInNumberFormat(31), false),
              QStringLiteral("2024年3月5日"));
    // The last argument picks the 1904 date system, where serial 0 reads as 1904-01-01.
    EXPECT_EQ(NumberCellText(0, BuiltInNumberFormat(14), true), QStringLiteral("1904/1/1"));
    EXPECT_EQ(NumberCellText(0.5, BuiltInNumberFormat(10), false), QStringLiteral("50.00%"));
    EXPECT_TRUE(BuiltInNumberFormat(0).isEmpty());
    EXPECT_TRUE(BuiltInNumberFormat(200).isEmpty());
}

} // namespace
