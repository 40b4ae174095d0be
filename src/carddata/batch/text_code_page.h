#pragma once

#include <QByteArray>
#include <QString>

// The 8-bit encodings of text files: the Chinese Windows code page 936
// (GBK), which spreadsheets and the program's files written on Windows use,
// or UTF-8.
enum class TextCodePage { Gbk, Utf8 };

// How a text file was read.
enum class TextFileEncoding { Utf16, Utf8, Gb18030 };

struct DecodedTextFile {
    QString text;
    TextFileEncoding encoding = TextFileEncoding::Utf8;
};

// A whole text file as text. A file beginning with FF FE is UTF-16LE; one
// beginning with the UTF-8 byte-order mark, or whose bytes are valid UTF-8,
// is UTF-8; any other is GB18030 (a superset of GBK). The byte-order mark is
// not part of the text; bytes that cannot be decoded become U+FFFD.
DecodedTextFile DecodeTextFile(const QByteArray& bytes);

// text in codePage; in GBK each character it cannot hold becomes '#'.
QByteArray EncodeText(const QString& text, TextCodePage codePage);
