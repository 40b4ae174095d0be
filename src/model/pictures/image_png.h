// A picture held as PNG bytes: read from a PNG file or a design, or made
// from a BMP file or a pasted bitmap with a palette of at most 256 colours.
#pragma once

#include "model/pictures/image_bitmap.h"

#include <QString>

class CImagePNG : public CImageBitmap {
public:
    QString TypeName() const override;
    std::unique_ptr<::DibSection> Decode(const QByteArray& bytes) const override;
    QSize DecodedSize(const QByteArray& bytes) const override;

    // Reads a BMP file and keeps it as quantised PNG bytes. Failures are
    // shown to the user ("Unable to open image file", "Read error").
    bool LoadBmp(const QString& path);
    // Keeps a copy of the bitmap as quantised PNG bytes.
    bool FromBitmap(const ::DibSection& bitmap);
};
