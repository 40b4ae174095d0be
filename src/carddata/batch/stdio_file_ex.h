#pragma once

#include "carddata/batch/text_code_page.h"

#include <QFile>
#include <QString>

// A text file read line by line or written string by string. Reading takes
// the whole file and decodes it as DecodeTextFile says; writing encodes in
// the code page given, with no byte-order mark and no translation of line
// feeds. A file that cannot be opened, read or written raises CFileException.
class CStdioFileEx {
public:
    enum class Mode { Read, Write };

    CStdioFileEx(const QString& path, Mode mode, TextCodePage codePage = TextCodePage::Gbk);
    virtual ~CStdioFileEx();
    CStdioFileEx(const CStdioFileEx&) = delete;
    CStdioFileEx& operator=(const CStdioFileEx&) = delete;

    // How the file being read was encoded.
    TextFileEncoding Encoding() const { return encoding; }

    // The next line without its line end (LF, CR LF or CR); false at the end
    // of the file.
    bool ReadString(QString& line);
    void WriteString(const QString& text);
    // Ends writing; a failure to complete the file raises CFileException.
    void Close();

private:
    QFile file;
    TextCodePage codePage;
    TextFileEncoding encoding = TextFileEncoding::Utf8;
    QString content;
    qsizetype position = 0;
};
