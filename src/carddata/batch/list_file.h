#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CCSVFile;
class InfoMap;
class SheetRowSource;
class ZipArchive;

// A batch list read row by row: a CSV information file, or a sheet of an
// .xlsx or .ods spreadsheet. A CSV file has the key row, the prefix row and
// then the records; a sheet has its header row as the key row, no prefix
// row, and its rows that hold any text as records, each cell as the
// spreadsheet shows it. Limits are those of CCSVFile; the parts of a
// spreadsheet may unpack to at most the cap given.
class ListFile {
public:
    // Opens path as a spreadsheet when IsSpreadsheet says so (sheet names the
    // sheet to read; empty: the first one), else as a CSV file. Raises
    // CFileException when the file cannot be read and BatchError when a
    // spreadsheet is damaged, too large or has no such sheet.
    ListFile(const QString& path, const QString& sheet, std::int64_t byteCap);
    ~ListFile();
    ListFile(const ListFile&) = delete;
    ListFile& operator=(const ListFile&) = delete;

    // By the extension, without regard to case: ".xlsx" and ".ods".
    static bool IsSpreadsheet(const QString& path);
    // The names of the sheets of the spreadsheet at path, in its order;
    // none for a CSV file. Raises as the constructor does.
    static QStringList SheetNames(const QString& path, std::int64_t byteCap);

    // The keys and the prefixes, as many as the keys (empty ones for a
    // sheet); false when the list ends before them.
    bool ReadHead(QStringList& keys, QStringList& prefixes);
    // The next record as CCSVFile::ReadRow reads it; false after the last.
    bool ReadRow(QStringList& fields, int count, bool trim);
    // The 1-based line (or sheet row) read last.
    int LineNumber() const;

private:
    std::unique_ptr<CCSVFile> csv;
    std::unique_ptr<ZipArchive> archive;
    std::unique_ptr<SheetRowSource> sheetRows;
    int sheetRow = 0;
};

// A record as the batch reads it: for each key, the column's prefix and the
// record's text in that column; a later column with the same key replaces
// an earlier one.
InfoMap ListRecord(const QStringList& keys, const QStringList& prefixes, const QStringList& values);
