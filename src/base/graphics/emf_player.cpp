/*
 * Checks an enhanced-metafile header, builds a transform from the recording's device pixels onto
 * the target rectangle, and feeds each record in turn to a Player. The header's frame and
 * reference-device size give that mapping, and its bounds serve when the frame cannot. Records are
 * walked by their own size fields until the end-of-file record or the end of the data. A malformed
 * record stops playback and the result is false. The painter is saved before the Player is built
 * and restored after the last record.
 */
#include "base/graphics/emf_player.h"

#include "base/graphics/emf_playback.h"
#include "base/graphics/emf_records.h"

#include <QPainter>
#include <QTransform>

#include <span>

using namespace emf;

bool PlayEnhancedMetafile(QPainter& painter, const QByteArray& bytes, const QRectF& target,
                          int supersampling) {
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             static_cast<std::size_t>(bytes.size()));
    const RecordReader header(data);
    // The data must hold the minimum header, start with the header type and carry the signature;
    // the header's own size must be a multiple of 4 within the data, and records begin right after
    // it.
    if (data.size() < kHeaderMinimumSize || header.U32(0) != kHeader ||
        header.U32(kHeaderSignatureOffset) != kSignature) {
        return false;
    }
    const std::uint32_t headerSize = header.U32(4);
    if (headerSize < kHeaderMinimumSize || headerSize % 4 != 0 || headerSize > data.size()) {
        return false;
    }
    const QRectF bounds = RectAt(header, kHeaderBoundsOffset);
    const QRectF frame = RectAt(header, kHeaderFrameOffset);
    const double devicePixels = header.I32(kHeaderDeviceOffset);
    const double deviceMillimetres = header.I32(kHeaderMillimetresOffset);

    // Reference-device pixels map to the frame (hundredths of a millimetre),
    // and the frame onto the target; without a usable frame the bounds serve.
    QTransform deviceToTarget;
    double pixelsPerMillimetre = 1;
    if (devicePixels > 0 && deviceMillimetres > 0 && frame.width() > 0 && frame.height() > 0) {
        // Example: 1024 pixels over 256 millimetres gives 4 pixels per millimetre, so one device
        // pixel is 25 hundredths of a millimetre in frame units before the frame is scaled onto
        // the target.
        pixelsPerMillimetre = devicePixels / deviceMillimetres;
        const double hundredths = 100.0 / pixelsPerMillimetre;
        deviceToTarget = QTransform::fromScale(hundredths, hundredths) *
                         QTransform::fromTranslate(-frame.left(), -frame.top()) *
                         QTransform::fromScale(target.width() / frame.width(),
                                               target.height() / frame.height()) *
                         QTransform::fromTranslate(target.left(), target.top());
    } else if (bounds.width() > 0 && bounds.height() > 0) {
        deviceToTarget = QTransform::fromTranslate(-bounds.left(), -bounds.top()) *
                         QTransform::fromScale(target.width() / bounds.width(),
                                               target.height() / bounds.height()) *
                         QTransform::fromTranslate(target.left(), target.top());
    } else {
        return false;
    }

    painter.save();
    // The painter's current transform is folded into the player's mapping and the target mapped to
    // device space, so the painter can then run with an identity transform.
    const QTransform outer = painter.transform();
    const QRectF targetOnDevice = outer.mapRect(target);
    Player player(painter, deviceToTarget * outer, targetOnDevice, pixelsPerMillimetre,
                  header.U32(kHeaderHandlesOffset) & 0xFFFF, supersampling);
    painter.setTransform(QTransform());
    painter.setClipRect(targetOnDevice, Qt::IntersectClip);

    bool complete = true;
    // Each record needs 8 bytes for type and size; a size under 8, not a multiple of 4, or past
    // the data ends playback as incomplete. Data that ends exactly on a record boundary without an
    // end-of-file record still counts as complete.
    for (std::size_t offset = headerSize; offset < data.size();) {
        if (data.size() - offset < 8) {
            complete = false;
            break;
        }
        const RecordReader prefix(data.subspan(offset, 8));
        const std::uint32_t type = prefix.U32(0);
        const std::uint32_t size = prefix.U32(4);
        if (size < 8 || size % 4 != 0 || size > data.size() - offset) {
            complete = false;
            break;
        }
        if (type == kEndOfFile) {
            break;
        }
        player.Play(type, RecordReader(data.subspan(offset, size)));
        offset += size;
    }
    painter.restore();
    return complete;
}
