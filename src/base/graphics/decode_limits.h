// The largest picture the decoders will allocate. A file whose header claims
// more is treated as undecodable, so a few bytes cannot demand gigabytes.
#pragma once

#include <cstdint>

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Fuzzing looks for faults, not for the seconds a huge picture takes.
inline constexpr std::int64_t kMaxDecodedPixels = 4'000'000;
#else
inline constexpr std::int64_t kMaxDecodedPixels = 100'000'000;
#endif

inline bool DecodedSizeAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxDecodedPixels && height <= kMaxDecodedPixels &&
           width * height <= kMaxDecodedPixels;
}
