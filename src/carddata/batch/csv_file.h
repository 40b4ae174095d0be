#pragma once

#include "carddata/batch/stdio_file_ex.h"

#include <QStringList>

// A CSV file of information records: ',' separates fields, '"' quotes them,
// one record per line (a field cannot span lines), every written line ends
// with a single line feed.
class CCSVFile : public CStdioFileEx {
public:
    // The most fields a line read may have; a line with more raises
    // BatchError.
    static constexpr int kMaxColumns = 1000;

    CCSVFile(const QString& path, bool forWriting, TextCodePage textCodePage = TextCodePage::Gbk);

    // Reads the next line into fields, which holds exactly its fields
    // afterwards; with count above 0 padded with empty strings up to count.
    // A quoted field runs to the next lone '"' (a doubled one stands for one
    // '"') and the one character after its closing quote is skipped; a line
    // ending in ',' has no empty field after it; an empty line has none.
    // With trim, white space is removed from both ends of each field. False
    // at the end of the file. A line longer than kMaxLineBytes or with more
    // than kMaxColumns fields raises BatchError.
    bool ReadRow(QStringList& fields, int count, bool trim);
    // Writes fields as one line: a field holding ',' or '"' between quotes
    // with its '"' doubled, any other unchanged.
    void WriteRow(const QStringList& fields);
};
