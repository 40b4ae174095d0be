/*
 * Decodes BASE64, UUENCODE and raw UTF-16 text into byte arrays. The sized decoders allocate a
 * zero-filled array of the smaller of size and the text's capacity, then copy in what they decode,
 * so bad or short input leaves zeros instead of failing.
 */
#include "base/streams/binary_decoding.h"

#include "base/streams/ascii_space.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

QByteArray ZeroBytes(std::size_t count) {
    return QByteArray(static_cast<qsizetype>(count), '\0');
}

int SixBits(char c) {
    // The mask folds character 96 ('`') to 0, like a space.
    return (static_cast<unsigned char>(c) - 32) & 63;
}

} // namespace

std::optional<QByteArray> DecodeBase64(std::string_view text) {
    QByteArray compact;
    compact.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text) {
        if (!IsAsciiSpace(c)) {
            compact.append(c);
        }
    }
    // Padded text only: a cut-off block is not taken for data.
    if (compact.size() % 4 != 0) {
        return std::nullopt;
    }
    auto decoded = QByteArray::fromBase64Encoding(
        compact, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return std::move(decoded.decoded);
}

QByteArray DecodeBase64Text(std::string_view text, std::size_t size) {
    const std::optional<QByteArray> decoded = DecodeBase64(text);
    const std::size_t encoded = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsAsciiSpace(c); }));
    // Example: 8 non-space characters encode at most 6 bytes, so size 10 gives a 6-byte array, all
    // zero if the text is malformed.
    QByteArray bytes = ZeroBytes(std::min(size, encoded / 4 * 3));
    if (decoded) {
        std::copy_n(decoded->constBegin(), std::min(decoded->size(), bytes.size()), bytes.begin());
    }
    return bytes;
}

QByteArray DecodeUuencodeText(std::string_view text, std::size_t size) {
    // Every character counts here, spaces and length characters too, so this is only an upper
    // bound on the output.
    QByteArray bytes = ZeroBytes(std::min(size, (text.size() + 3) / 4 * 3));
    qsizetype written = 0;
    int state = 0;
    int lineLeft = 0;
    std::array<int, 4> group{};
    for (char c : text) {
        if (state == 0) {
            if (IsAsciiSpace(c)) {
                continue;
            }
            // A line's first character gives how many bytes the line still holds.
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
            // Bytes past the line's count, which fill out its last group, and bytes past the array
            // are dropped.
            if (lineLeft > 0 && written < bytes.size()) {
                bytes[written++] = static_cast<char>(byte);
                --lineLeft;
            }
        }
        // With bytes still owed, the next four characters form another group; otherwise the next
        // non-space character is read as a new length.
        state = lineLeft > 0 ? 1 : 0;
    }
    return bytes;
}

QByteArray DecodeBinaryText(QStringView text, std::size_t size) {
    QByteArray bytes = ZeroBytes(std::min(size, static_cast<std::size_t>(text.size()) * 2));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char16_t unit = text[i / 2].unicode();
        // Example: unit 0x1234 gives 0x34 then 0x12; an odd size keeps only the low byte of the
        // last unit.
        bytes[i] = static_cast<char>(i % 2 == 0 ? unit & 0xff : unit >> 8);
    }
    return bytes;
}
