// Device-independent bitmaps as metafiles and BMP files carry them: an
// information header with its colour table, and the pixel rows.
#pragma once

#include <QImage>

#include <cstdint>
#include <span>

// The information header's fields that decoding needs.
struct DibHeader {
    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // negative: rows stored top-down
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::int32_t pixelsPerMetreX = 0;
    std::int32_t pixelsPerMetreY = 0;
    std::uint32_t coloursUsed = 0;
};

// False when the bytes are too short for the header they announce.
bool ReadDibHeader(std::span<const std::uint8_t> info, DibHeader& header);

// What becomes of the alpha mask that headers of 56 bytes and more carry
// for 32-bit bit fields: metafiles draw their bitmaps opaque, a BMP file's
// transparency is kept.
enum class DibAlpha { Ignore, Keep };

// The bitmap as a 32-bit image: 1, 4, 8, 16, 24 and 32 bits a pixel, bit
// fields, and RLE8 and RLE4 runs; with its alpha channel (not premultiplied)
// when kept and the header has a mask. A null image for unsupported forms,
// sizes beyond the decoding limit, pixel data shorter than the rows need
// and run lengths that do not fit the image.
QImage DecodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                 DibAlpha alpha = DibAlpha::Ignore);
