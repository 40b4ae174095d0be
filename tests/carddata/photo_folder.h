// The photos that the record-picture tests name, written at run time.
#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

// Writes photos/portrait.jpg (stored on its side, EXIF orientation 6: 16 x 32
// when turned upright) and photos/wide.png (200 x 100) under root; false when
// one of them cannot be written.
inline bool WritePhotoFolder(const QDir& root) {
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::darkCyan);
    return root.mkpath(QStringLiteral("photos")) &&
           QFile::copy(QStringLiteral(CORVESSA_PICTURE_DATA_DIR "/photo-orientation-6.jpg"),
                       root.filePath(QStringLiteral("photos/portrait.jpg"))) &&
           wide.save(root.filePath(QStringLiteral("photos/wide.png")));
}
