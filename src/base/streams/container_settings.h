#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Default cap on a container's uncompressed size: 256 MiB.
inline constexpr std::int64_t kDefaultMaxUncompressedSize = 256LL * 1024 * 1024;
// The range a cap is taken into: above nothing (a cap of 0 or less would
// refuse every design), at most what a read may hold in memory at once (with
// room for its tree). Small caps stay as set, so that a tight one can guard
// a batch of small templates.
inline constexpr std::int64_t kLeastMaxUncompressedSize = 1024;
inline constexpr std::int64_t kMostMaxUncompressedSize = 1024LL * 1024 * 1024;

using ContainerKeyBytes = std::array<std::uint8_t, 16>;

// The cipher key pair and the read cap of the design container.
struct ContainerSettings {
    ContainerKeyBytes key;
    // Handed to the cipher as its initial vector; without effect in ECB mode.
    ContainerKeyBytes iv;
    // Reading stops with an error beyond this many uncompressed bytes.
    std::int64_t maxUncompressedSize;

    // The program's own pair and the default cap.
    static ContainerSettings BuiltIn();
    // The built-in values, overridden by a key and second value given as 32
    // hexadecimal digits each and by a positive cap, taken into the range
    // above; values that are not valid leave the built-in ones.
    static ContainerSettings WithOverrides(const QString& keyHex, const QString& ivHex,
                                           std::int64_t maxUncompressedSize);
};
