/*
 * Finds the EXIF orientation tag by walking a JPEG's marker segments to the first APP1 segment
 * that carries the Exif signature, then reading the first image directory of the TIFF block inside
 * it and remembering where the tag's value sits in the file. UprightJpeg writes 1 over that value
 * in a copy and gives the copy to TurboJPEG's lossless transform with the operation that undoes
 * the orientation. It first asks for a perfect transform and then allows edge trimming. Each
 * failure along the way returns the input unchanged.
 */
#include "model/pictures/jpeg_orientation.h"

#include "base/graphics/decode_limits.h"

#include <QtEndian>

#include <turbojpeg.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr unsigned char kMarkerStart = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kExifMarker = 0xE1;
constexpr char kExifSignature[] = {'E', 'x', 'i', 'f', 0, 0};
constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;
// Each directory entry is a 2-byte tag, a 2-byte type, a 4-byte count and a 4-byte value.
constexpr std::size_t kIfdEntrySize = 12;

// The orientation tag's value and where its two bytes lie in the file.
struct OrientationTag {
    // Counted from the start of the whole file, not the TIFF block.
    qsizetype offset = 0;
    bool bigEndian = false;
    int value = 1;
};

// Bounds-checked reads from the TIFF block inside the EXIF segment.
class TiffBlock {
public:
    TiffBlock(const QByteArray& file, qsizetype start, qsizetype size)
        : file_(file), start_(start), size_(size) {}

    // The check is written so that nothing overflows: with size 100, offset 98 and length 4, the
    // test is 4 <= 2, which fails.
    bool Has(std::size_t offset, std::size_t length) const {
        return offset <= static_cast<std::size_t>(size_) &&
               length <= static_cast<std::size_t>(size_) - offset;
    }
    // Does no bounds check; each read is preceded by a Has call that covers it.
    const uchar* At(std::size_t offset) const {
        return reinterpret_cast<const uchar*>(file_.constData()) + start_ +
               static_cast<qsizetype>(offset);
    }
    qsizetype FileOffset(std::size_t offset) const {
        return start_ + static_cast<qsizetype>(offset);
    }
    std::uint16_t Read16(std::size_t offset) const {
        return bigEndian ? qFromBigEndian<std::uint16_t>(At(offset))
                         : qFromLittleEndian<std::uint16_t>(At(offset));
    }
    std::uint32_t Read32(std::size_t offset) const {
        return bigEndian ? qFromBigEndian<std::uint32_t>(At(offset))
                         : qFromLittleEndian<std::uint32_t>(At(offset));
    }

    // Set from the TIFF header's byte order mark before any multi-byte read.
    bool bigEndian = false;

private:
    // Held by reference, so the block must not outlive the file bytes.
    const QByteArray& file_;
    qsizetype start_;
    qsizetype size_;
};

// The orientation entry of the first image directory.
std::optional<OrientationTag> OrientationInTiff(TiffBlock& tiff) {
    // The TIFF header needs 8 bytes: the byte order mark, the magic number 42 and the directory
    // offset.
    if (!tiff.Has(0, 8)) {
        return std::nullopt;
    }
    if (std::memcmp(tiff.At(0), "MM", 2) == 0) {
        tiff.bigEndian = true;
    } else if (std::memcmp(tiff.At(0), "II", 2) != 0) {
        return std::nullopt;
    }
    if (tiff.Read16(2) != 42) {
        return std::nullopt;
    }
    // The directory offset counts from the start of the TIFF block.
    const std::size_t directory = tiff.Read32(4);
    if (!tiff.Has(directory, 2)) {
        return std::nullopt;
    }
    const std::size_t entries = tiff.Read16(directory);
    for (std::size_t i = 0; i < entries; ++i) {
        // Entry i begins after the 2-byte entry count; with the directory at 8, entry 0 is at 10
        // and entry 1 is at 22.
        const std::size_t entry = directory + 2 + i * kIfdEntrySize;
        if (!tiff.Has(entry, kIfdEntrySize)) {
            return std::nullopt;
        }
        if (tiff.Read16(entry) != kOrientationTag) {
            continue;
        }
        // An orientation entry that is not a single SHORT ends the search without a result.
        if (tiff.Read16(entry + 2) != kShortType || tiff.Read32(entry + 4) != 1) {
            return std::nullopt;
        }
        // A SHORT fits in the first two bytes of the 4-byte value field, read in the block's byte
        // order.
        return OrientationTag{tiff.FileOffset(entry + 8), tiff.bigEndian, tiff.Read16(entry + 8)};
    }
    return std::nullopt;
}

// Walks the marker segments before the first scan to the EXIF segment.
std::optional<OrientationTag> FindOrientation(const QByteArray& jpeg) {
    const auto* bytes = reinterpret_cast<const uchar*>(jpeg.constData());
    const qsizetype size = jpeg.size();
    // The file must begin with the start-of-image marker.
    if (size < 4 || bytes[0] != kMarkerStart || bytes[1] != kStartOfImage) {
        return std::nullopt;
    }
    qsizetype at = 2;
    // Each segment needs at least a marker and a 2-byte length.
    while (at + 4 <= size) {
        if (bytes[at] != kMarkerStart) {
            return std::nullopt;
        }
        const uchar marker = bytes[at + 1];
        if (marker == kMarkerStart) {
            ++at; // fill byte
            continue;
        }
        // EXIF data can only come before the first scan.
        if (marker == kStartOfScan || marker == kEndOfImage) {
            return std::nullopt;
        }
        // The length counts itself but not the marker: with length 16 at offset 2, the body starts
        // at 6, holds 14 bytes, and the next marker is at 20.
        const qsizetype length = qFromBigEndian<std::uint16_t>(bytes + at + 2);
        if (length < 2 || at + 2 + length > size) {
            return std::nullopt;
        }
        const qsizetype body = at + 4;
        const qsizetype bodySize = length - 2;
        // APP1 segments without the Exif signature are skipped; the first one that has it decides
        // the result.
        if (marker == kExifMarker && bodySize >= qsizetype{sizeof(kExifSignature)} &&
            std::memcmp(bytes + body, kExifSignature, sizeof(kExifSignature)) == 0) {
            TiffBlock tiff(jpeg, body + qsizetype{sizeof(kExifSignature)},
                           bodySize - qsizetype{sizeof(kExifSignature)});
            return OrientationInTiff(tiff);
        }
        at += 2 + length;
    }
    return std::nullopt;
}

// The transform that undoes each orientation from 2 to 8.
TJXOP UprightingOperation(int orientation) {
    switch (orientation) {
    case 2:
        return TJXOP_HFLIP;
    case 3:
        return TJXOP_ROT180;
    case 4:
        return TJXOP_VFLIP;
    case 5:
        return TJXOP_TRANSPOSE;
    case 6:
        return TJXOP_ROT90;
    case 7:
        return TJXOP_TRANSVERSE;
    default:
        // Reached for 8; callers pass only 2 to 8.
        return TJXOP_ROT270;
    }
}

struct TransformerCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};

struct TurboBufferFree {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

// The transformed JPEG; empty when TurboJPEG reports an error or a warning.
QByteArray Transformed(tjhandle transformer, const QByteArray& jpeg, TJXOP operation, int options) {
    tjtransform transform{};
    transform.op = operation;
    transform.options = options;
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    const int result = tjTransform(
        transformer, reinterpret_cast<const unsigned char*>(jpeg.constData()),
        static_cast<unsigned long>(jpeg.size()), 1, &output, &outputSize, &transform, 0);
    const std::unique_ptr<unsigned char, TurboBufferFree> owned(output);
    if (result != 0 || output == nullptr) {
        return {};
    }
    return QByteArray(reinterpret_cast<const char*>(output), static_cast<qsizetype>(outputSize));
}

} // namespace

int JpegOrientation(const QByteArray& jpeg) {
    const std::optional<OrientationTag> tag = FindOrientation(jpeg);
    // Values outside 1 to 8 count as upright.
    return tag && tag->value >= 1 && tag->value <= 8 ? tag->value : 1;
}

QByteArray UprightJpeg(const QByteArray& jpeg) {
    const std::optional<OrientationTag> tag = FindOrientation(jpeg);
    // Upright or unknown orientations need no work.
    if (!tag || tag->value < 2 || tag->value > 8) {
        return jpeg;
    }
    const std::unique_ptr<void, TransformerCloser> transformer(tjInitTransform());
    if (!transformer) {
        return jpeg;
    }
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourSpace = 0;
    // The header read and the size limit run before the transform is attempted.
    if (tjDecompressHeader3(transformer.get(),
                            reinterpret_cast<const unsigned char*>(jpeg.constData()),
                            static_cast<unsigned long>(jpeg.size()), &width, &height, &subsampling,
                            &colourSpace) != 0 ||
        !DecodedSizeAllowed(width, height)) {
        return jpeg;
    }
    // The copied EXIF block must say upright once the pixels are.
    QByteArray reset = jpeg;
    // tag->offset lies inside the file, because OrientationInTiff checked the whole 12-byte entry.
    if (tag->bigEndian) {
        qToBigEndian<std::uint16_t>(1, reset.data() + tag->offset);
    } else {
        qToLittleEndian<std::uint16_t>(1, reset.data() + tag->offset);
    }
    const TJXOP operation = UprightingOperation(tag->value);
    // A perfect transform is tried first so that pictures made of whole blocks lose nothing;
    // trimming is allowed only after it fails.
    QByteArray upright = Transformed(transformer.get(), reset, operation, TJXOPT_PERFECT);
    if (upright.isEmpty()) {
        upright = Transformed(transformer.get(), reset, operation, TJXOPT_TRIM);
    }
    return upright.isEmpty() ? jpeg : upright;
}
