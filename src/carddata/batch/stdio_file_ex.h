#pragma once

#include "carddata/batch/text_code_page.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// A text file read line by line or written string by string. Reading decodes
// as ByteOrderMark and Utf8Check say (a file without a mark is looked
// through once to decide) and holds no more than the line being read, so a
// long file takes no more memory than a short one. Writing encodes in the
// code page given, with no byte-order mark and no translation of line feeds.
// A file that cannot be opened, read or written raises CFileException.
class CStdioFileEx {
public:
    enum class Mode { Read, Write };

    // The longest line read, in bytes of the file with its line end; a
    // longer one raises BatchError.
    static constexpr int kMaxLineBytes = 64 * 1024;

    CStdioFileEx(const QString& path, Mode mode, TextCodePage codePage = TextCodePage::Gbk);
    virtual ~CStdioFileEx();
    CStdioFileEx(const CStdioFileEx&) = delete;
    CStdioFileEx& operator=(const CStdioFileEx&) = delete;

    // How the file being read was encoded.
    TextFileEncoding Encoding() const { return encoding; }
    // The 1-based number of the line read last; 0 before the first.
    int LineNumber() const { return lineNumber; }

    // The next line without its line end (LF or CR LF); false at the end of
    // the file.
    bool ReadString(QString& line);
    void WriteString(const QString& text);
    // Ends writing; a failure to complete the file raises CFileException.
    void Close();

private:
    // The next piece of the file; empty at its end.
    QByteArray ReadPiece();
    // Reads the next piece of the file onto buffer; false at its end.
    bool ReadMore();
    // The bytes of the next line, with its line end; false at the end.
    bool ReadLineBytes(QByteArray& line);
    // Where the line starting at start ends (past its line feed), searching
    // from from; -1 when buffer holds no line feed after from.
    qsizetype LineEnd(qsizetype from) const;

    QFile file;
    TextCodePage codePage;
    TextFileEncoding encoding = TextFileEncoding::Utf8;
    // Bytes read but not yet taken, from start on.
    QByteArray buffer;
    qsizetype start = 0;
    int lineNumber = 0;
};
