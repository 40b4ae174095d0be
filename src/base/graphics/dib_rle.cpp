#include "base/graphics/dib_rle.h"

#include <algorithm>
#include <cstddef>

namespace {

// Escape codes: a zero count followed by one of these.
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;

class RunWriter {
public:
    RunWriter(QImage& image, std::span<const QRgb> palette)
        : image_(image), palette_(palette), width_(image.width()), height_(image.height()) {}

    // False when `count` pixels do not fit on the current row.
    bool Fits(int count) const { return y_ < height_ && count <= width_ - x_; }
    void Put(std::uint8_t index) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(height_ - 1 - y_));
        line[x_++] = palette_[index];
    }
    void EndLine() {
        x_ = 0;
        ++y_;
    }
    // Moving onto the row above the last is allowed (an end-of-bitmap may
    // follow), beyond it or past the right edge is not.
    bool Move(int right, int up) {
        if (right > width_ - x_ || up > height_ - y_ || (up == height_ - y_ && x_ + right > 0)) {
            return false;
        }
        x_ += right;
        y_ += up;
        return true;
    }

private:
    QImage& image_;
    std::span<const QRgb> palette_;
    int width_;
    int height_;
    int x_ = 0;
    int y_ = 0;
};

// The index of pixel `i` of a run: whole bytes for RLE8, alternating high
// and low nibbles for RLE4.
std::uint8_t IndexInRun(std::uint8_t value, int i, bool fourBits) {
    if (!fourBits) {
        return value;
    }
    return static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F);
}

} // namespace

bool DecodeRunLengths(std::span<const std::uint8_t> bits, int bitsPerPixel,
                      std::span<const QRgb> palette, QImage& image) {
    const bool fourBits = bitsPerPixel == 4;
    if ((bitsPerPixel != 4 && bitsPerPixel != 8) ||
        palette.size() < (std::size_t{1} << bitsPerPixel) || image.depth() != 32) {
        return false;
    }
    RunWriter writer(image, palette);
    std::size_t at = 0;
    const auto remaining = [&bits, &at] { return bits.size() - at; };
    while (remaining() >= 2) {
        const int count = bits[at];
        const std::uint8_t value = bits[at + 1];
        at += 2;
        if (count > 0) {
            // Encoded run: `count` pixels of one byte.
            if (!writer.Fits(count)) {
                return false;
            }
            for (int i = 0; i < count; ++i) {
                writer.Put(IndexInRun(value, i, fourBits));
            }
            continue;
        }
        switch (value) {
        case kEndOfLine:
            writer.EndLine();
            break;
        case kEndOfBitmap:
            return true;
        case kDelta:
            if (remaining() < 2 || !writer.Move(bits[at], bits[at + 1])) {
                return false;
            }
            at += 2;
            break;
        default: {
            // Absolute run: `value` pixels as they are, padded to a whole
            // number of 16-bit words.
            const int pixels = value;
            const std::size_t bytes = fourBits ? (static_cast<std::size_t>(pixels) + 1) / 2
                                               : static_cast<std::size_t>(pixels);
            const std::size_t padded = bytes + bytes % 2;
            if (!writer.Fits(pixels) || remaining() < bytes) {
                return false;
            }
            for (int i = 0; i < pixels; ++i) {
                writer.Put(IndexInRun(bits[at + static_cast<std::size_t>(fourBits ? i / 2 : i)], i,
                                      fourBits));
            }
            at += std::min(padded, remaining());
            break;
        }
        }
    }
    return false;
}
