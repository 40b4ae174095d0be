// A picture held as JPEG bytes; CMYK JPEGs also keep their CMYK samples.
#pragma once

#include "model/pictures/image_bitmap.h"

#include <cstdint>
#include <vector>

class CImageJpeg : public CImageBitmap {
public:
    QString TypeName() const override;
    std::unique_ptr<::DibSection> Decode(const QByteArray& bytes) const override;
    QSize DecodedSize(const QByteArray& bytes) const override;
    const std::vector<std::uint8_t>* CmykPixels() const override;

private:
    mutable std::vector<std::uint8_t> cmyk_;
};
