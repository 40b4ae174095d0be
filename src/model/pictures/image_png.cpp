/*
 * Decodes and sizes PNG bytes through the libpng reader, and builds PNG bytes from a bitmap or a
 * BMP file by encoding them with quantising asked for.
 */
#include "model/pictures/image_png.h"

#include "model/pictures/bmp_reading.h"
#include "model/pictures/png_codec.h"

#include <QBuffer>

QString CImagePNG::TypeName() const {
    return QStringLiteral("PNG");
}

QSize CImagePNG::DecodedSize(const QByteArray& bytes) const {
    return PngDecodedSize(bytes);
}

std::unique_ptr<::DibSection> CImagePNG::Decode(const QByteArray& bytes) const {
    return DecodePng(bytes);
}

bool CImagePNG::FromBitmap(const ::DibSection& bitmap) {
    if (bitmap.IsNull()) {
        return false;
    }
    QByteArray encoded;
    QBuffer output(&encoded);
    output.open(QIODevice::WriteOnly);
    // Passing true asks EncodePng to quantise; a bitmap with alpha is still written without a
    // palette.
    if (!EncodePng(bitmap, true, output)) {
        return false;
    }
    // Only reached on success, so a failure leaves the earlier bytes and their cached decoding in
    // place.
    SetData(encoded);
    return true;
}

bool CImagePNG::LoadBmp(const QString& path) {
    const std::unique_ptr<::DibSection> bitmap = ReadBmpFile(path);
    return bitmap && FromBitmap(*bitmap);
}
