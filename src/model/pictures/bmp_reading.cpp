/*
 * Reads a BMP into a 24-bit DibSection in steps. It checks the 14-byte file header and its type,
 * then reads the information block up to the pixel offset, allowing only 40-, 108- and 124-byte
 * header sizes. It bounds the pixel data by the bytes left in the file, hands both blocks to the
 * shared DIB decoder, and copies the decoded picture into the bitmap. Each failure shows a message
 * and returns null.
 */
#include "model/pictures/bmp_reading.h"

#include "base/graphics/decode_limits.h"
#include "base/graphics/dib_decoding.h"
#include "base/services/user_messages.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <iterator>
#include <span>

namespace {

constexpr qint64 kFileHeaderSize = 14;
constexpr quint16 kBmpType = 19778; // "BM"
// The upper bound on the block between the file header and the pixels, which is read whole into
// memory.
constexpr qint64 kLargestInfoBlock = 0x6400000;
// The 40-byte header and the 108- and 124-byte ones that extend it.
constexpr std::uint32_t kInfoHeaderSizes[] = {40, 108, 124};
constexpr std::uint32_t kCompressionRle8 = 1;
constexpr std::uint32_t kCompressionRle4 = 2;

std::unique_ptr<DibSection> ReadError() {
    ShowUserMessage(QStringLiteral("Read error"), MessageIcon::Error);
    return nullptr;
}

std::span<const std::uint8_t> AsBytes(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

bool KnownHeaderSize(std::uint32_t size) {
    return std::find(std::begin(kInfoHeaderSizes), std::end(kInfoHeaderSizes), size) !=
           std::end(kInfoHeaderSizes);
}

// Colours as they are, not mixed with the black beneath, and the alpha
// into the bitmap's plane, as a PNG with transparency is read.
void CopyWithAlpha(const QImage& picture, DibSection& bitmap) {
    bitmap.AddAlpha();
    for (int y = 0; y < bitmap.Height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        std::uint8_t* colours = bitmap.TopDownRow(y);
        std::uint8_t* alpha = bitmap.TopDownAlphaRow(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            // The bitmap rows hold three bytes per pixel in blue, green, red order.
            colours[3 * x] = static_cast<std::uint8_t>(qBlue(source[x]));
            colours[3 * x + 1] = static_cast<std::uint8_t>(qGreen(source[x]));
            colours[3 * x + 2] = static_cast<std::uint8_t>(qRed(source[x]));
            alpha[x] = static_cast<std::uint8_t>(qAlpha(source[x]));
        }
    }
    bitmap.RemoveOpaqueAlpha();
}

} // namespace

std::unique_ptr<DibSection> ReadBmpFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowUserMessage(QStringLiteral("Unable to open image file"), MessageIcon::Error);
        return nullptr;
    }
    return ReadBmp(file);
}

std::unique_ptr<DibSection> ReadBmp(QIODevice& file) {
    const QByteArray fileHeader = file.read(kFileHeaderSize);
    if (fileHeader.size() != kFileHeaderSize ||
        qFromLittleEndian<quint16>(fileHeader.constData()) != kBmpType) {
        return ReadError();
    }
    // The pixel offset sits at byte 10. Everything between the file header and that offset is the
    // information block, e.g. offset 54 gives a 40-byte block.
    const qint64 pixelOffset = qFromLittleEndian<quint32>(fileHeader.constData() + 10);
    const qint64 infoSize = pixelOffset - kFileHeaderSize;
    // At least 4 bytes are needed so the header-size field can be read.
    if (infoSize < 4 || infoSize > kLargestInfoBlock) {
        return ReadError();
    }
    const QByteArray info = file.read(infoSize);
    DibHeader header;
    if (info.size() != infoSize || !KnownHeaderSize(qFromLittleEndian<quint32>(info.constData())) ||
        !ReadDibHeader(AsBytes(info), header)) {
        return ReadError();
    }
    const std::int64_t width = header.width;
    // A negative height marks a top-down file; only its magnitude sizes the image.
    const std::int64_t height = header.height < 0 ? -std::int64_t{header.height} : header.height;
    if (!DecodedSizeAllowed(width, height)) {
        return ReadError();
    }
    // The bytes left after the two header blocks, against which the pixel size is checked.
    const std::int64_t remaining = file.size() - file.pos();
    std::int64_t pixelBytes = header.imageSize;
    if (pixelBytes == 0) {
        // Runs without a stated size take the rest of the file; their
        // decoding checks where they end.
        const bool runLengths =
            header.compression == kCompressionRle8 || header.compression == kCompressionRle4;
        // Uncompressed rows are padded to whole 32-bit words. E.g. 24 bits at width 10 gives 240
        // bits, ((240-1)/32)+1 = 8 words, so 32 bytes per row.
        pixelBytes = runLengths
                         ? remaining
                         : height * 4 * (((std::int64_t{header.bitCount} * width - 1) / 32) + 1);
    }
    // Checked against the file before reading, so that a size field cannot
    // demand memory the file does not hold.
    if (pixelBytes <= 0 || pixelBytes > remaining) {
        return ReadError();
    }
    const QByteArray bits = file.read(pixelBytes);
    if (bits.size() != pixelBytes) {
        return ReadError();
    }
    const QImage picture = DecodeDib(AsBytes(info), AsBytes(bits), DibAlpha::Keep);
    if (picture.isNull()) {
        return ReadError();
    }
    // Every depth becomes 24 bits, keeping the file's resolution.
    auto bitmap = std::make_unique<DibSection>(static_cast<int>(width), static_cast<int>(height),
                                               header.pixelsPerMetreX, header.pixelsPerMetreY);
    // Pictures with alpha are copied channel by channel; others are painted onto the bitmap's
    // image.
    if (picture.hasAlphaChannel()) {
        CopyWithAlpha(picture, *bitmap);
    } else {
        QPainter painter(&bitmap->Image());
        painter.drawImage(0, 0, picture);
    }
    return bitmap;
}
