// The largest picture the decoders will allocate. A file whose header claims
// more is treated as undecodable, so a few bytes cannot demand gigabytes.
#pragma once

#include <cstdint>

inline constexpr std::int64_t kMaxDecodedPixels = 100'000'000;

inline bool DecodedSizeAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxDecodedPixels && height <= kMaxDecodedPixels &&
           width * height <= kMaxDecodedPixels;
}
