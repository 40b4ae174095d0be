// What an ICC profile calls itself.
#pragma once

#include <QString>

#include <cstdint>
#include <span>

// The profile's own description (its description tag, in English where it
// has several); empty when the bytes are no profile or carry none.
QString ProfileDescription(std::span<const std::uint8_t> profile);
