// JPEG reading into 24-bit images through libjpeg, CMYK JPEGs included.
#pragma once

#include "base/graphics/dib_section.h"

#include <QByteArray>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct DecodedJpeg {
    std::unique_ptr<DibSection> image;
    // CMYK JPEGs only: the inverted samples, 4 bytes a pixel, rows bottom-up.
    std::vector<std::uint8_t> cmyk;
};

// Data that runs out reads as the end of the image. CMYK samples are
// inverted (the Adobe convention) and shown through the ICC profile the
// JPEG carries, or else the shared colour service's CMYK profile; the CMYK
// copy is the same either way. None on any libjpeg error or for a picture
// beyond the decoding limit.
std::optional<DecodedJpeg> DecodeJpeg(const QByteArray& bytes);
// The size DecodeJpeg gives, read from the header alone; empty when the
// header cannot be read or is beyond the decoding limit.
QSize JpegDecodedSize(const QByteArray& bytes);
