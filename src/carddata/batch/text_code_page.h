#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <vector>

// The 8-bit encodings of text files: the Chinese Windows code page 936
// (GBK), which spreadsheets and the program's files written on Windows use,
// or UTF-8.
enum class TextCodePage { Gbk, Utf8 };

// How a text file was read.
enum class TextFileEncoding { Utf16, Utf8, Gb18030 };

// How a text file is read: a file beginning with FF FE is UTF-16LE; one
// beginning with the UTF-8 byte-order mark, or whose bytes are valid UTF-8,
// is UTF-8; any other is GB18030 (a superset of GBK). The byte-order mark is
// not part of the text.
struct TextFileStart {
    TextFileEncoding encoding = TextFileEncoding::Utf8;
    // The bytes of the byte-order mark.
    int markLength = 0;
    // False when no mark decides, and the bytes have to be looked at.
    bool marked = false;
};
// The byte-order mark at the start of head, the first bytes of a file.
TextFileStart ByteOrderMark(const QByteArray& head);

// Whether the bytes given piece by piece to Add form valid UTF-8.
class Utf8Check {
public:
    Utf8Check();
    void Add(QByteArrayView piece);
    // Whether all bytes added are valid and no character is cut off at their
    // end.
    bool Valid();

private:
    QStringDecoder decoder;
    // Where the decoder puts the text, which only its errors matter of.
    std::vector<QChar> decoded;
};

// Bytes of a file in encoding, without a byte-order mark, as text; bytes that
// cannot be decoded become U+FFFD.
QString DecodeText(const QByteArray& bytes, TextFileEncoding encoding);

// text in codePage; in GBK each character it cannot hold becomes '#'.
QByteArray EncodeText(const QString& text, TextCodePage codePage);
