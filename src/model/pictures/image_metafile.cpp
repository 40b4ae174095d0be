/*
 * Holds the picture as an EnhancedMetafile and draws it by playing its records into a box that the
 * orientation turns and mirrors. It keeps no bitmap and reports a fixed size.
 */
#include "model/pictures/image_metafile.h"

#include "base/graphics/device_context.h"

#include <QTransform>

#include <algorithm>
#include <utility>

void CImageMetafile::SetData(QByteArray bytes) {
    metafile_ = EnhancedMetafile(std::move(bytes));
}

QString CImageMetafile::TypeName() const {
    return QStringLiteral("METAFILE");
}

QSize CImageMetafile::PixelSize() const {
    return QSize(100, 100);
}

const ::DibSection* CImageMetafile::DibSection() const {
    return nullptr;
}

void CImageMetafile::DrawInto(DeviceContext& device, int left, int top, int right, int bottom,
                              int orientation) const {
    const QRectF box = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    // The low two bits count quarter turns, and bit 4 asks for a mirror.
    const int quarterTurns = orientation & 3;
    const bool mirrored = (orientation & 4) != 0;
    // Quarter turns 2 and 3 play the picture with width and height swapped,
    // then turn it into the box.
    const bool swapped = quarterTurns >= 2;
    const QRectF played(0, 0, swapped ? box.height() : box.width(),
                        swapped ? box.width() : box.height());
    // Maps the quarter turn to degrees: 1 is 180, 2 is 270 and 3 is 90.
    static constexpr double kTurnDegrees[] = {0, 180, 270, 90};
    QTransform turn;
    turn.rotate(kTurnDegrees[quarterTurns]);
    if (mirrored) {
        // In Qt's product the mirror applies first, then the turn.
        turn = QTransform::fromScale(-1, 1) * turn;
    }
    const QRectF turned = turn.mapRect(played);
    // The turned rectangle's top-left is moved onto the box's. For example, box (10,20) 200x100
    // with turns 3: played is 100x200, rotating by 90 gives (-200,0) 200x100, and translating by
    // (210,20) lands it on the box.
    const QTransform world =
        turn * QTransform::fromTranslate(box.left() - turned.left(), box.top() - turned.top());
    // A metafile without a frame, or one the device refuses to play, shows the placeholder
    // instead.
    if (!metafile_.Frame() || !device.PlayEnhMetaFile(metafile_, played, world)) {
        DrawInvalidImage(device, left, top, right, bottom);
    }
}
