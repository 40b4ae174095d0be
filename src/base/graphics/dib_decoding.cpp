/*
 * Turns a device-independent bitmap's information header and pixel bytes into a 32-bit QImage.
 * ReadDibHeader checks that the announced header fits in its bytes and copies the fields.
 * DecodeDib then turns away forms it does not handle, picks the channel masks and the colour
 * table's position, and builds a full-size palette for indexed depths. It either hands run-length
 * data to DecodeRunLengths or unpacks the padded rows itself, flipping bottom-up rows into
 * top-down scan lines. Each failure after the header returns a null image instead of a partly
 * decoded one.
 */
#include "base/graphics/dib_decoding.h"

#include "base/graphics/decode_limits.h"
#include "base/graphics/dib_rle.h"

#include <QtEndian>

#include <bit>
#include <cstdlib>
#include <vector>

namespace {

// Values of the header's compression field that decoding accepts; any other value gives a null
// image.
constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionRle8 = 1;
constexpr std::uint32_t kCompressionRle4 = 2;
constexpr std::uint32_t kCompressionBitFields = 3;
// The shortest header accepted, in bytes; every field ReadDibHeader reads lies within it.
constexpr std::uint32_t kCoreHeaderSize = 40;
// The alpha mask follows the three colour masks in longer headers.
constexpr std::size_t kAlphaMaskOffset = 52;

// Reads a little-endian value without a bounds check: each caller first makes sure that the offset
// plus the value's size lies within the span.
template <typename T> T ReadAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return qFromLittleEndian<T>(bytes.data() + offset);
}

// One channel taken from a packed pixel by its mask, scaled to 8 bits. The
// mask's span from its lowest to its highest set bit is the channel's range,
// so that any mask a file gives, even all 32 bits, scales within 0..255.
struct ChannelMask {
    std::uint32_t mask = 0;
    int shift = 0;
    // Kept 64-bit so that a mask of all 32 bits gives a top of 2^32 - 1 and raw * 255 cannot
    // overflow.
    std::uint64_t top = 0;

    explicit ChannelMask(std::uint32_t value) : mask(value) {
        if (value != 0) {
            shift = std::countr_zero(value);
            // For 0x7C00 the shift is 10 and the shifted mask 0x1F, whose bit width is 5, so top
            // is 31 and a raw 31 scales to 255.
            top = (std::uint64_t{1} << std::bit_width(value >> shift)) - 1;
        }
    }
    int Extract(std::uint32_t pixel) const {
        // A zero mask contributes 0 to its channel.
        if (top == 0) {
            return 0;
        }
        const std::uint64_t raw = (pixel & mask) >> shift;
        return static_cast<int>(raw * 255 / top);
    }
};

// The resolution is copied only when both axes are positive; otherwise the image keeps QImage's
// default.
void SetResolution(QImage& image, const DibHeader& header) {
    if (header.pixelsPerMetreX > 0 && header.pixelsPerMetreY > 0) {
        image.setDotsPerMeterX(header.pixelsPerMetreX);
        image.setDotsPerMeterY(header.pixelsPerMetreY);
    }
}

} // namespace

// A false return can leave header partly written, since headerSize is stored before it is checked.
bool ReadDibHeader(std::span<const std::uint8_t> info, DibHeader& header) {
    if (info.size() < kCoreHeaderSize) {
        return false;
    }
    header.headerSize = ReadAt<std::uint32_t>(info, 0);
    if (header.headerSize < kCoreHeaderSize || header.headerSize > info.size()) {
        return false;
    }
    // The two bytes at offset 12 are not read.
    header.width = ReadAt<std::int32_t>(info, 4);
    header.height = ReadAt<std::int32_t>(info, 8);
    header.bitCount = ReadAt<std::uint16_t>(info, 14);
    header.compression = ReadAt<std::uint32_t>(info, 16);
    header.imageSize = ReadAt<std::uint32_t>(info, 20);
    header.pixelsPerMetreX = ReadAt<std::int32_t>(info, 24);
    header.pixelsPerMetreY = ReadAt<std::int32_t>(info, 28);
    header.coloursUsed = ReadAt<std::uint32_t>(info, 32);
    return true;
}

QImage DecodeDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                 DibAlpha alpha) {
    DibHeader header;
    if (!ReadDibHeader(info, header)) {
        return {};
    }
    const std::int64_t width = header.width;
    // Widened before llabs so that a height of INT32_MIN does not overflow when negated.
    const std::int64_t height = std::llabs(static_cast<std::int64_t>(header.height));
    if (!DecodedSizeAllowed(width, height)) {
        return {};
    }
    const int depth = header.bitCount;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) {
        return {};
    }
    // Bit fields are accepted only at 16 and 32 bits, RLE8 only at 8 and RLE4 only at 4.
    const bool bitFields = header.compression == kCompressionBitFields;
    const bool runLengths = (header.compression == kCompressionRle8 && depth == 8) ||
                            (header.compression == kCompressionRle4 && depth == 4);
    if (header.compression != kCompressionNone && !runLengths &&
        !(bitFields && (depth == 16 || depth == 32))) {
        return {};
    }
    // Run-length bitmaps are always stored bottom row first.
    if (runLengths && header.height < 0) {
        return {};
    }

    // Masks follow a 40-byte header; later headers hold them inside.
    std::uint32_t redMask = depth == 16 ? 0x7C00 : 0xFF0000;
    std::uint32_t greenMask = depth == 16 ? 0x03E0 : 0x00FF00;
    std::uint32_t blueMask = depth == 16 ? 0x001F : 0x0000FF;
    std::uint32_t alphaMask = 0;
    // The colour table starts right after the header, unless the shortest header is followed by
    // its masks.
    std::size_t tableOffset = header.headerSize;
    if (bitFields) {
        const std::size_t maskOffset = kCoreHeaderSize;
        if (info.size() < maskOffset + 12) {
            return {};
        }
        redMask = ReadAt<std::uint32_t>(info, maskOffset);
        greenMask = ReadAt<std::uint32_t>(info, maskOffset + 4);
        blueMask = ReadAt<std::uint32_t>(info, maskOffset + 8);
        // The alpha mask is read only when kept, at 32 bits, and when the header holds all four
        // bytes at offset 52; otherwise it stays 0 and the image is opaque RGB32.
        if (alpha == DibAlpha::Keep && depth == 32 &&
            header.headerSize >= kAlphaMaskOffset + 4) {
            alphaMask = ReadAt<std::uint32_t>(info, kAlphaMaskOffset);
        }
        // After a 40-byte header the three masks come first, so the colour table begins 12 bytes
        // later.
        if (header.headerSize == kCoreHeaderSize) {
            tableOffset += 12;
        }
    }

    std::vector<QRgb> palette;
    if (depth <= 8) {
        // A coloursUsed of 0 or of the depth's full range or more means a full table: at 8 bits, a
        // coloursUsed of 16 reads 16 entries and leaves 240 black.
        const std::size_t entries = header.coloursUsed != 0 && header.coloursUsed < (1U << depth)
                                        ? header.coloursUsed
                                        : (1U << depth);
        // The palette always holds 1 << depth entries, so every index a pixel can hold is in
        // range, even when the table in info is short.
        palette.assign(1U << depth, qRgb(0, 0, 0));
        // Entries are stored blue, green, red, then a byte that is not read; reading stops at the
        // end of info.
        for (std::size_t i = 0; i < entries && tableOffset + 4 * i + 4 <= info.size(); ++i) {
            const std::size_t at = tableOffset + 4 * i;
            palette[i] = qRgb(info[at + 2], info[at + 1], info[at]);
        }
    }

    QImage image(static_cast<int>(width), static_cast<int>(height),
                 alphaMask != 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Covers a size that QImage could not allocate.
    if (image.isNull()) {
        return {};
    }
    if (runLengths) {
        // Pixels the runs pass over stay black.
        image.fill(Qt::black);
        if (!DecodeRunLengths(bits, depth, palette, image)) {
            return {};
        }
        SetResolution(image, header);
        return image;
    }
    // Rows are padded to whole 32-bit words: 3 pixels at 24 bits are 72 bits, and (72 + 31) / 32 =
    // 3 words, so 12 bytes.
    const std::int64_t stride = ((width * depth + 31) / 32) * 4;
    // The whole pixel block is checked before any row is read, so no read runs past the end of
    // bits.
    if (static_cast<std::int64_t>(bits.size()) < stride * height) {
        return {};
    }
    const ChannelMask red(redMask);
    const ChannelMask green(greenMask);
    const ChannelMask blue(blueMask);
    const ChannelMask opacity(alphaMask);
    // With a positive height the bottom row is stored first, so source row 0 goes to the image's
    // last scan line.
    const bool topDown = header.height < 0;
    for (std::int64_t row = 0; row < height; ++row) {
        const std::uint8_t* source = bits.data() + row * stride;
        const int target = static_cast<int>(topDown ? row : height - 1 - row);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(target));
        for (std::int64_t x = 0; x < width; ++x) {
            switch (depth) {
            case 1:
                // The leftmost pixel is in the byte's highest bit.
                line[x] = palette[(source[x / 8] >> (7 - x % 8)) & 1];
                break;
            case 4:
                // Even pixels take the high nibble.
                line[x] = palette[(source[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F];
                break;
            case 8:
                line[x] = palette[source[x]];
                break;
            case 16: {
                // Without bit fields the 5-5-5 default masks apply.
                const std::uint32_t pixel = qFromLittleEndian<std::uint16_t>(source + 2 * x);
                line[x] = qRgb(red.Extract(pixel), green.Extract(pixel), blue.Extract(pixel));
                break;
            }
            case 24:
                // 24-bit pixels are stored blue, green, red.
                line[x] = qRgb(source[3 * x + 2], source[3 * x + 1], source[3 * x]);
                break;
            // Only 32 bits reaches here; without an alpha mask every pixel is opaque.
            default: {
                const std::uint32_t pixel = qFromLittleEndian<std::uint32_t>(source + 4 * x);
                line[x] = qRgba(red.Extract(pixel), green.Extract(pixel), blue.Extract(pixel),
                                alphaMask != 0 ? opacity.Extract(pixel) : 255);
                break;
            }
            }
        }
    }
    SetResolution(image, header);
    return image;
}
