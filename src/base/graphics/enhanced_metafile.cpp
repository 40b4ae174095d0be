/*
 * Reads the frame rectangle from the header record at the start of the stored bytes, once they are
 * shown to begin with a header record and the expected signature.
 */
#include "base/graphics/enhanced_metafile.h"

#include <QtEndian>

namespace {

constexpr qsizetype kFrameOffset = 24;
constexpr qsizetype kSignatureOffset = 40;
constexpr quint32 kHeaderRecordType = 1;
constexpr quint32 kSignature = 0x464D4520; // " EMF"

qint32 ReadLittleEndian(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

} // namespace

std::optional<QRect> EnhancedMetafile::Frame() const {
    // The signature is the last field read, so passing this size check keeps every later read
    // inside the bytes.
    if (bytes_.size() < kSignatureOffset + 4 ||
        static_cast<quint32>(ReadLittleEndian(bytes_, 0)) != kHeaderRecordType ||
        static_cast<quint32>(ReadLittleEndian(bytes_, kSignatureOffset)) != kSignature) {
        return std::nullopt;
    }
    const qint32 left = ReadLittleEndian(bytes_, kFrameOffset);
    const qint32 top = ReadLittleEndian(bytes_, kFrameOffset + 4);
    const qint32 right = ReadLittleEndian(bytes_, kFrameOffset + 8);
    const qint32 bottom = ReadLittleEndian(bytes_, kFrameOffset + 12);
    // A QRect built from two corners counts the right and bottom edges as inside, so a frame from
    // 0 to 100 is 101 wide.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
