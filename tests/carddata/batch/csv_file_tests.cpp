/*
 * Exercises CCSVFile, which reads and writes the list dialect of CSV. The reading tests cover
 * quoted fields with doubled quotes, rows padded to a given field count, trimming, and rows that
 * follow shorter ones. They also cover detection of GBK, UTF-16 with mark and UTF-8 with or
 * without mark, in short and long files. The writing tests cover quoting only where a field needs
 * it, and GBK output with '#' for what GBK cannot hold. Over-long lines and too many columns raise
 * BatchError with a message naming the line, and a file that cannot be opened makes the
 * constructor throw CFileException.
 */
#include "base/services/user_messages.h"
#include "base/streams/file_exception.h"
#include "carddata/batch/batch_error.h"
#include "carddata/batch/csv_file.h"
#include "support/test_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CsvFileTest : public ::testing::Test {
protected:
    // Every call overwrites the same list.csv and returns its path, so each read sees only its own
    // case's bytes.
    QString Write(const QByteArray& bytes) {
        return WriteTestFile(folder.filePath(QStringLiteral("list.csv")), bytes);
    }
    // Every row of the file, read with count and trim.
    std::vector<QStringList> Rows(const QString& path, int count = 0, bool trim = false) {
        // Opened for reading (false); the loop stops at the first ReadRow that returns false, and
        // one row object is reused across all calls.
        CCSVFile file(path, false);
        std::vector<QStringList> rows;
        QStringList row;
        while (file.ReadRow(row, count, trim)) {
            rows.push_back(row);
        }
        return rows;
    }

    QTemporaryDir folder;
};

TEST_F(CsvFileTest, ReadsTheDialectsFields) {
    struct Case {
        const char* line;
        int count;
        bool trim;
        QStringList fields;
    };
    // With count 0 a trailing comma adds no field ("a,b," gives two fields), while count 4 pads
    // the row with empty fields. An empty line with count 2 still gives two empty fields, and an
    // unclosed quote runs to the end of the line.
    const Case cases[] = {
        {"a,\"x, \"\"y\"\"\",c", 0, false, {"a", "x, \"y\"", "c"}},
        {"a,b,", 0, false, {"a", "b"}},
        {"a,b,", 4, false, {"a", "b", "", ""}},
        {"", 2, false, {"", ""}},
        {",a", 0, false, {"", "a"}},
        {" 姓名 , 电话 ", 0, true, {"姓名", "电话"}},
        {" 姓名 , 电话 ", 0, false, {" 姓名 ", " 电话 "}},
        {"\"open, never closed", 0, false, {"open, never closed"}},
        // The character after a closing quote is skipped, whatever it is.
        {"\"q\"xy,z", 0, false, {"q", "y", "z"}},
        {"\"\",b", 0, false, {"", "b"}},
    };
    for (const Case& c : cases) {
        const auto rows = Rows(Write(QByteArray(c.line) + "\n"), c.count, c.trim);
        ASSERT_EQ(rows.size(), 1U) << c.line;
        EXPECT_EQ(rows[0], c.fields) << c.line;
    }
}

TEST_F(CsvFileTest, AShortRowKeepsNothingOfTheRowBefore) {
    // CRLF and LF are mixed, with an empty line and a last line that has no line end. The row
    // after "a,b,c" must hold just "x", and the empty line must give an empty row.
    const auto rows = Rows(Write("a,b,c\r\nx\n\ny,z"), 0);
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[1], QStringList{QStringLiteral("x")});
    EXPECT_TRUE(rows[2].isEmpty());
    EXPECT_EQ(rows[3], (QStringList{QStringLiteral("y"), QStringLiteral("z")}));
}

TEST_F(CsvFileTest, WritesQuotesOnlyWhereNeededAndReadsThemBack) {
    const QString path = folder.filePath(QStringLiteral("out.csv"));
    const QStringList fields{QStringLiteral("姓名"), QStringLiteral("a,b"),
                             QStringLiteral("say \"hi\""), QString(), QStringLiteral("Room 5")};
    {
        CCSVFile file(path, true, TextCodePage::Utf8);
        file.WriteRow(fields);
        file.WriteRow({QStringLiteral("x")});
        file.Close();
    }
    // Only the field with a comma and the one with quotes are quoted. The empty field writes
    // nothing between its commas and reads back as an empty field because the row is padded to 5.
    EXPECT_EQ(ReadTestFile(path),
              QStringLiteral("姓名,\"a,b\",\"say \"\"hi\"\"\",,Room 5\nx\n").toUtf8());
    const auto rows = Rows(path, 5);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0], fields);
}

TEST_F(CsvFileTest, GbkUtf16AndUtf8FilesReadTheSame) {
    const QString content = QStringLiteral("姓名,电话,模板\r\n,电话:,\r\n张伟,123,金色\r\n");
    // UTF-16 little-endian is built by hand: the FF FE mark, then each code unit with its low byte
    // first. Every character in this text is a single unit.
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar c : content) {
        utf16.append(static_cast<char>(c.unicode() & 0xFF));
        utf16.append(static_cast<char>(c.unicode() >> 8));
    }
    // The same text in code page 936, as a spreadsheet on Windows saves it.
    const QByteArray gbk("\xD0\xD5\xC3\xFB,\xB5\xE7\xBB\xB0,\xC4\xA3\xB0\xE5\r\n"
                         ",\xB5\xE7\xBB\xB0:,\r\n"
                         "\xD5\xC5\xCE\xB0,123,\xBD\xF0\xC9\xAB\r\n");
    const std::vector<QStringList> expected{
        {QStringLiteral("姓名"), QStringLiteral("电话"), QStringLiteral("模板")},
        {QString(), QStringLiteral("电话:"), QString()},
        {QStringLiteral("张伟"), QStringLiteral("123"), QStringLiteral("金色")}};
    const std::pair<const char*, QByteArray> files[] = {
        {"gbk", gbk},
        {"utf-16", utf16},
        {"utf-8", content.toUtf8()},
        {"utf-8 with mark", QByteArray("\xEF\xBB\xBF") + content.toUtf8()},
    };
    for (const auto& [name, bytes] : files) {
        // Count 3 matters for the second line: ",电话:," ends with a comma, so without a count it
        // would give only two fields.
        EXPECT_EQ(Rows(Write(bytes), 3), expected) << name;
    }
}

TEST_F(CsvFileTest, LongFilesReadTheSameInEveryEncoding) {
    // Far more than one piece read at a time, so that characters and line
    // ends fall across the pieces.
    QString content = QStringLiteral("姓名,电话,模板\r\n");
    std::vector<QStringList> expected{
        {QStringLiteral("姓名"), QStringLiteral("电话"), QStringLiteral("模板")}};
    for (int row = 0; row < 9000; ++row) {
        const QStringList fields{QStringLiteral("张伟%1").arg(row),
                                 QStringLiteral("电话 %1").arg(row), QStringLiteral("金色")};
        content += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        expected.push_back(fields);
    }
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar c : content) {
        utf16.append(static_cast<char>(c.unicode() & 0xFF));
        utf16.append(static_cast<char>(c.unicode() >> 8));
    }
    // Guards the size the comment above relies on: the text must exceed 4 * 64 * 1024 = 262144
    // bytes.
    ASSERT_GT(utf16.size(), 4 * 64 * 1024);
    const std::pair<const char*, QByteArray> files[] = {
        {"gbk", EncodeText(content, TextCodePage::Gbk)},
        {"utf-16", utf16},
        {"utf-8", content.toUtf8()},
        {"utf-8 with mark", QByteArray("\xEF\xBB\xBF") + content.toUtf8()},
    };
    for (const auto& [name, bytes] : files) {
        EXPECT_EQ(Rows(Write(bytes), 3), expected) << name;
    }
    // One byte that is no UTF-8 at the very end makes the whole file GB18030.
    for (const QByteArray& end : {QByteArray("\xD5\xC5"), QByteArray("\xE5\xBC")}) {
        CCSVFile file(Write(content.toUtf8() + end), false);
        EXPECT_EQ(file.Encoding(), TextFileEncoding::Gb18030);
    }
}

TEST_F(CsvFileTest, LinesAndColumnsHaveLimits) {
    // wide holds exactly kMaxColumns fields: one "c" followed by kMaxColumns - 1 more ",c".
    const int most = CStdioFileEx::kMaxLineBytes;
    QByteArray wide = "c";
    for (int column = 1; column < CCSVFile::kMaxColumns; ++column) {
        wide += ",c";
    }
    const struct {
        const char* what;
        QByteArray bytes;
        QString message; // empty: the file reads
    } cases[] = {
        {"the longest line", "a\n" + QByteArray(most - 1, 'x') + "\nb", {}},
        {"one byte more", "a\n" + QByteArray(most, 'x') + "\nb",
         InfoFileLineTooLongMessage(2, most)},
        {"a last line without end", "a\n" + QByteArray(most + 1, 'x'),
         InfoFileLineTooLongMessage(2, most)},
        {"a long UTF-16 line", QByteArray("\xFF\xFE" "a\0\n\0", 6) + QByteArray(most + 2, 'x'),
         InfoFileLineTooLongMessage(2, most)},
        {"the most columns", "a\n" + wide + "\n", {}},
        {"one column more", "a\n" + wide + ",c\n",
         InfoFileTooManyColumnsMessage(2, CCSVFile::kMaxColumns)},
    };
    for (const auto& [what, bytes, message] : cases) {
        SCOPED_TRACE(what);
        // A case that reads must expect no message, and a case that throws must carry the expected
        // message. A case that expects a message but reads fails on the first check.
        try {
            const auto rows = Rows(Write(bytes));
            EXPECT_TRUE(message.isEmpty()) << "read " << rows.size() << " rows";
        } catch (const BatchError& failure) {
            EXPECT_EQ(failure.Message(), message);
        }
    }
}

TEST_F(CsvFileTest, WritesGbkWithHashesForWhatItCannotHold) {
    const QString path = folder.filePath(QStringLiteral("gbk.csv"));
    {
        // Written with no code page given. The characters GBK can hold come out as the expected
        // bytes, and each character it cannot hold becomes a single '#', the emoji included even
        // though it takes two UTF-16 units.
        CCSVFile file(path, true);
        file.WriteRow({QStringLiteral("张伟"), QStringLiteral("a😀b"), QStringLiteral("한")});
        file.Close();
    }
    EXPECT_EQ(ReadTestFile(path), QByteArray("\xD5\xC5\xCE\xB0,a#b,#\n"));
    CCSVFile file(path, false);
    EXPECT_EQ(file.Encoding(), TextFileEncoding::Gb18030);
}

TEST_F(CsvFileTest, AFileThatCannotBeOpenedRaises) {
    // Both constructors throw: one for a missing file opened for reading, and one for writing to a
    // path whose folder does not exist.
    EXPECT_THROW(CCSVFile(folder.filePath(QStringLiteral("missing.csv")), false),
                 CFileException);
    EXPECT_THROW(CCSVFile(folder.filePath(QStringLiteral("no/such/folder.csv")), true),
                 CFileException);
}

} // namespace
