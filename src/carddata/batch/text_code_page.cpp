#include "carddata/batch/text_code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>

namespace {

constexpr char kUtf16Mark[] = "\xFF\xFE";
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr char kUnmappable = '#';
constexpr char16_t kReplacement = u'\uFFFD';

// One iconv conversion descriptor, closed when it goes.
class Converter {
public:
    Converter(const char* to, const char* from) : descriptor(iconv_open(to, from)) {
        if (descriptor == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(descriptor); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the bytes at in onwards into out; on a sequence that cannot
    // be converted, stops before it and answers false. in and left advance.
    bool Convert(char*& in, std::size_t& left, QByteArray& out) {
        char buffer[4096];
        while (left > 0) {
            char* target = buffer;
            std::size_t room = sizeof buffer;
            const std::size_t result = iconv(descriptor, &in, &left, &target, &room);
            out.append(buffer, target - buffer);
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                return false;
            }
        }
        return true;
    }

private:
    iconv_t descriptor;
};

// The length of the UTF-8 sequence whose lead byte is lead (1 for a stray
// byte), so that an unmappable character is skipped whole.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return lead >= 0xC0 ? 2 : 1;
}

QString FromUtf16(const QByteArray& bytes) {
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto low = static_cast<unsigned char>(bytes[2 * i]);
        const auto high = static_cast<unsigned char>(bytes[2 * i + 1]);
        text[i] = QChar(static_cast<char16_t>(low | (high << 8)));
    }
    return text;
}

QString FromGb18030(QByteArray bytes) {
    Converter converter("UTF-16LE", "GB18030");
    QByteArray utf16;
    char* in = bytes.data();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (!converter.Convert(in, left, utf16)) {
        // A byte that starts no character, or a character cut off at the end.
        utf16.append(reinterpret_cast<const char*>(&kReplacement), 2);
        ++in;
        --left;
    }
    return FromUtf16(utf16);
}

QByteArray ToGbk(const QString& text) {
    Converter converter("GBK", "UTF-8");
    QByteArray utf8 = text.toUtf8();
    QByteArray gbk;
    char* in = utf8.data();
    std::size_t left = static_cast<std::size_t>(utf8.size());
    while (!converter.Convert(in, left, gbk)) {
        gbk.append(kUnmappable);
        const std::size_t skip =
            std::min(left, Utf8SequenceLength(static_cast<unsigned char>(*in)));
        in += skip;
        left -= skip;
    }
    return gbk;
}

} // namespace

TextFileStart ByteOrderMark(const QByteArray& head) {
    if (head.startsWith(kUtf16Mark)) {
        return {TextFileEncoding::Utf16, 2, true};
    }
    if (head.startsWith(kUtf8Mark)) {
        return {TextFileEncoding::Utf8, 3, true};
    }
    return {};
}

Utf8Check::Utf8Check() : decoder(QStringDecoder::Utf8) {}

void Utf8Check::Add(QByteArrayView piece) {
    if (decoder.hasError()) {
        return;
    }
    decoded.resize(static_cast<std::size_t>(decoder.requiredSpace(piece.size())));
    decoder.appendToBuffer(decoded.data(), piece);
}

bool Utf8Check::Valid() {
    // A character cut off at the end waits for more bytes; a line feed after
    // it shows it as an error.
    Add("\n");
    return !decoder.hasError();
}

QString DecodeText(const QByteArray& bytes, TextFileEncoding encoding) {
    switch (encoding) {
    case TextFileEncoding::Utf16:
        return FromUtf16(bytes);
    case TextFileEncoding::Utf8:
        return QString::fromUtf8(bytes);
    case TextFileEncoding::Gb18030:
        break;
    }
    return FromGb18030(bytes);
}

QByteArray EncodeText(const QString& text, TextCodePage codePage) {
    return codePage == TextCodePage::Utf8 ? text.toUtf8() : ToGbk(text);
}
