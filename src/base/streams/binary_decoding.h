#pragma once

#include <QByteArray>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <string_view>

// Decoders of the binary blocks in XML text. Each returns at most size bytes
// and never more than its text can encode, whatever size claims; bytes that
// the text does not supply stay zero.

// RFC 4648 BASE64 with "=" padding. White space anywhere in the text is
// ignored, as every decoder does: encoders break lines and pad. Nothing when
// the rest is not whole, padded BASE64.
std::optional<QByteArray> DecodeBase64(std::string_view text);
// The same, sized as the other decoders: malformed text gives zero bytes.
QByteArray DecodeBase64Text(std::string_view text, std::size_t size);
// UUENCODE lines: a length character, then groups of four characters.
QByteArray DecodeUuencodeText(std::string_view text, std::size_t size);
// The text's UTF-16 code units as stored, low byte first.
QByteArray DecodeBinaryText(QStringView text, std::size_t size);
