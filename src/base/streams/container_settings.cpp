/*
 * Builds the container's cipher settings and read cap: the program's own key and second value,
 * each replaced by a valid override of 32 hexadecimal digits, and the default cap, replaced by a
 * positive override taken into the allowed range.
 */
#include "base/streams/container_settings.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

constexpr ContainerKeyBytes kBuiltInKey = {0x5c, 0x31, 0x9e, 0x07, 0xa2, 0x48, 0xd3, 0x6f,
                                           0x14, 0xb9, 0x8a, 0x2d, 0xe6, 0x70, 0xc5, 0x3b};
constexpr ContainerKeyBytes kBuiltInIv = {0x27, 0x84, 0xf1, 0x6a, 0x0d, 0xbe, 0x53, 0x99,
                                          0xc8, 0x12, 0x7e, 0xa5, 0x3c, 0xd0, 0x61, 0xf4};

// Sixteen bytes from 32 hexadecimal digits; nullopt for anything else.
std::optional<ContainerKeyBytes> ParseKey(const QString& hex) {
    // Surrounding white space is dropped first, so exactly 32 digits must remain.
    const QString trimmed = hex.trimmed();
    if (trimmed.size() != 32) {
        return std::nullopt;
    }
    for (QChar c : trimmed) {
        // The second test refuses any character beyond ASCII, so only 0-9, a-f and A-F pass.
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7f) {
            return std::nullopt;
        }
    }
    // With 32 valid digits fromHex yields exactly 16 bytes, filling the whole key.
    const QByteArray bytes = QByteArray::fromHex(trimmed.toLatin1());
    ContainerKeyBytes key{};
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

} // namespace

ContainerSettings ContainerSettings::BuiltIn() {
    return {kBuiltInKey, kBuiltInIv, kDefaultMaxUncompressedSize};
}

ContainerSettings ContainerSettings::WithOverrides(const QString& keyHex, const QString& ivHex,
                                                   std::int64_t maxUncompressedSize) {
    ContainerSettings settings = BuiltIn();
    // Key and second value fall back each on its own: a bad key does not discard a good second
    // value.
    settings.key = ParseKey(keyHex).value_or(kBuiltInKey);
    settings.iv = ParseKey(ivHex).value_or(kBuiltInIv);
    // A cap of 0 or less keeps the 256 MiB default; 500 becomes 1024 and 2 GiB becomes 1 GiB.
    if (maxUncompressedSize > 0) {
        settings.maxUncompressedSize =
            std::clamp(maxUncompressedSize, kLeastMaxUncompressedSize, kMostMaxUncompressedSize);
    }
    return settings;
}
