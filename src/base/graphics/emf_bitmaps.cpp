// The player's bitmap records: device-independent bitmaps stretched onto
// their destination or set pixel for pixel, and raster operations without
// a source.
#include "base/graphics/emf_playback.h"

#include "base/graphics/dib_decoding.h"

#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <vector>

namespace emf {

namespace {

// Raster operations that fill with the brush or a constant.
constexpr std::uint32_t kRopPatternCopy = 0x00F00021;
constexpr std::uint32_t kRopBlackness = 0x00000042;
constexpr std::uint32_t kRopWhiteness = 0x00FF0062;

// Where the information header holds the bitmap's height.
constexpr std::size_t kDibHeightOffset = 8;

} // namespace

bool Player::PlayBitmapRecord(std::uint32_t type, const RecordReader& record) {
    switch (type) {
    case kStretchDiBits:
        Bitmap(record, {QRectF(record.I32(24), record.I32(28), record.I32(72), record.I32(76)),
                        QRectF(record.I32(32), record.I32(36), record.I32(40), record.I32(44)),
                        record.U32(68), 48, true});
        return true;
    case kBitBlt:
    case kStretchBlt: {
        const QRectF destination(record.I32(24), record.I32(28), record.I32(32), record.I32(36));
        const QSizeF sourceSize =
            type == kStretchBlt ? QSizeF(record.I32(100), record.I32(104)) : destination.size();
        Bitmap(record, {destination, QRectF(QPointF(record.I32(44), record.I32(48)), sourceSize),
                        record.U32(40), 84, false});
        return true;
    }
    case kSetDiBitsToDevice:
        BitsToDevice(record);
        return true;
    default:
        return false;
    }
}

void Player::Bitmap(const RecordReader& record, const BitmapPlacement& placement) {
    const std::size_t field = placement.infoOffsetField;
    const std::uint32_t infoOffset = record.U32(field);
    const std::uint32_t infoSize = record.U32(field + 4);
    const std::uint32_t bitsOffset = record.U32(field + 8);
    const std::uint32_t bitsSize = record.U32(field + 12);
    painter_.setTransform(CurrentTransform());
    const QRectF destination = placement.destination.normalized();
    if (infoSize == 0) {
        // No source: the operation paints the brush or a constant.
        if (placement.rop == kRopBlackness || placement.rop == kRopWhiteness) {
            painter_.fillRect(destination, placement.rop == kRopBlackness ? Qt::black : Qt::white);
        } else if (placement.rop == kRopPatternCopy) {
            QPainterPath area;
            area.addRect(destination);
            DrawShape(area, false, true);
        }
        return;
    }
    const std::span<const std::uint8_t> info = record.Bytes(infoOffset, infoSize);
    DibHeader header;
    if (!ReadDibHeader(info, header)) {
        return;
    }
    QImage image = DecodeDib(info, record.Bytes(bitsOffset, bitsSize));
    if (image.isNull()) {
        return;
    }
    const QRectF whole(0, 0, image.width(), image.height());
    QRectF source = placement.source;
    if (source.isEmpty()) {
        source = whole;
    } else if (placement.sourceFromBottom && header.height > 0) {
        // The source corner counts from the bottom row of a bottom-up bitmap.
        source.moveTop(image.height() - source.top() - source.height());
    }
    source = source.intersected(whole);
    if (source.isEmpty()) {
        return;
    }
    // Negative extents mirror the picture.
    image = image.mirrored(placement.destination.width() < 0, placement.destination.height() < 0);
    if (placement.destination.width() < 0) {
        source.moveLeft(image.width() - source.left() - source.width());
    }
    if (placement.destination.height() < 0) {
        source.moveTop(image.height() - source.top() - source.height());
    }
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_.drawImage(destination, image, source);
}

// A band of rows of a bitmap, set one bitmap pixel to one pixel of the
// recording's device. Rows count in the bitmap's own order: from the bottom
// for a bottom-up bitmap, where the source corner is the lower left one.
void Player::BitsToDevice(const RecordReader& record) {
    const QPointF destination(record.I32(24), record.I32(28));
    const std::int64_t sourceX = record.I32(32);
    const std::int64_t sourceY = record.I32(36);
    const std::int64_t width = record.I32(40);
    const std::int64_t height = record.I32(44);
    const std::span<const std::uint8_t> info = record.Bytes(record.U32(48), record.U32(52));
    const std::span<const std::uint8_t> bits = record.Bytes(record.U32(56), record.U32(60));
    const std::int64_t firstScan = record.U32(68);
    const std::uint32_t scans = record.U32(72);
    DibHeader header;
    if (!ReadDibHeader(info, header) || width <= 0 || height <= 0 || scans == 0 ||
        scans > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
        return;
    }
    // The bits hold only the band's rows: decode them as a bitmap that high.
    const bool topDown = header.height < 0;
    std::vector<std::uint8_t> bandInfo(info.begin(), info.end());
    const auto bandHeight = static_cast<std::int32_t>(scans);
    qToLittleEndian<std::int32_t>(topDown ? -bandHeight : bandHeight,
                                  bandInfo.data() + kDibHeightOffset);
    const QImage band = DecodeDib(bandInfo, bits);
    if (band.isNull()) {
        return;
    }
    // The part of the source rectangle that the band holds.
    const std::int64_t rowsFrom = std::max(sourceY, firstScan);
    const std::int64_t rowsTo = std::min(sourceY + height, firstScan + scans);
    const std::int64_t columnsFrom = std::max<std::int64_t>(sourceX, 0);
    const std::int64_t columnsTo = std::min<std::int64_t>(sourceX + width, band.width());
    if (rowsFrom >= rowsTo || columnsFrom >= columnsTo) {
        return;
    }
    // The part's top row in the band's picture, and below the top of the
    // destination.
    const std::int64_t bandTop = topDown ? rowsFrom - firstScan : firstScan + scans - rowsTo;
    const std::int64_t belowTop = topDown ? rowsFrom - sourceY : sourceY + height - rowsTo;
    const QRectF source(static_cast<double>(columnsFrom), static_cast<double>(bandTop),
                        static_cast<double>(columnsTo - columnsFrom),
                        static_cast<double>(rowsTo - rowsFrom));
    const QPointF corner =
        LogicalToDevice().map(destination) +
        QPointF(static_cast<double>(columnsFrom - sourceX), static_cast<double>(belowTop));
    painter_.setTransform(deviceToTarget_);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_.drawImage(QRectF(corner, source.size()), band, source);
}

} // namespace emf
