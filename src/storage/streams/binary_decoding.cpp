/*
 * Decodes the three text encodings of binary data into byte arrays sized by the declared size,
 * capped by what the text can hold. Each result is zero-filled first, so text that is short or
 * does not decode gives zeros in place of missing bytes rather than a shorter array.
 */
#include "storage/streams/binary_decoding.h"

#include "storage/streams/ascii_space.h"

#include <algorithm>
#include <array>

namespace {

QByteArray ZeroBytes(std::size_t count) {
    return QByteArray(static_cast<qsizetype>(count), '\0');
}

int SixBits(char c) {
    // Maps a uuencode character to its six-bit value: ' ' (32) gives 0, '!' gives 1, and the
    // backquote (96) gives 64 & 63 = 0.
    return (static_cast<unsigned char>(c) - 32) & 63;
}

} // namespace

QByteArray DecodeBase64Text(std::string_view text, std::size_t size) {
    // Four characters carry three bytes: 8 characters with size 10 give min(10, 6) = 6 bytes.
    QByteArray bytes = ZeroBytes(std::min(size, text.size() / 4 * 3));
    // Text whose length is not a multiple of four, or that fails to decode, leaves the array all
    // zeros.
    if (bytes.isEmpty() || text.size() % 4 != 0) {
        return bytes;
    }
    const auto decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())),
        QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (decoded) {
        std::copy_n(decoded.decoded.constBegin(), std::min(decoded.decoded.size(), bytes.size()),
                    bytes.begin());
    }
    return bytes;
}

QByteArray DecodeUuencodeText(std::string_view text, std::size_t size) {
    // The length is rounded up to whole groups of four: 5 characters allow (5 + 3) / 4 * 3 = 6
    // bytes.
    QByteArray bytes = ZeroBytes(std::min(size, (text.size() + 3) / 4 * 3));
    qsizetype written = 0;
    int state = 0;
    int lineLeft = 0;
    std::array<int, 4> group{};
    for (char c : text) {
        // State 0 reads a line's length character and skips blanks between lines; states 1 to 4
        // collect the four characters of a group.
        if (state == 0) {
            if (IsAsciiSpace(c)) {
                continue;
            }
            lineLeft = SixBits(c);
            state = 1;
            continue;
        }
        group[static_cast<std::size_t>(state - 1)] = SixBits(c);
        if (state < 4) {
            ++state;
            continue;
        }
        const std::array<int, 3> produced = {(group[0] << 2 | group[1] >> 4) & 255,
                                             (group[1] << 4 | group[2] >> 2) & 255,
                                             (group[2] << 6 | group[3]) & 255};
        for (int byte : produced) {
            // lineLeft drops the padding bytes of a line's last group: a length of 5 takes 3 bytes
            // from the first group and 2 from the second.
            if (lineLeft > 0 && written < bytes.size()) {
                bytes[written++] = static_cast<char>(byte);
                --lineLeft;
            }
        }
        // If the line still has bytes left, the next group follows; otherwise the next non-blank
        // character is a new line length.
        state = lineLeft > 0 ? 1 : 0;
    }
    return bytes;
}

QByteArray DecodeBinaryText(QStringView text, std::size_t size) {
    // Each UTF-16 unit carries two bytes, low byte first: the unit 0x4241 gives 0x41 and then
    // 0x42.
    QByteArray bytes = ZeroBytes(std::min(size, static_cast<std::size_t>(text.size()) * 2));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char16_t unit = text[i / 2].unicode();
        bytes[i] = static_cast<char>(i % 2 == 0 ? unit & 0xff : unit >> 8);
    }
    return bytes;
}
