// Pictures held as PNG or JPEG bytes and shown through a decoded 24-bit image
// that is made on first use and kept from then on.
#pragma once

#include "base/graphics/dib_section.h"
#include "model/document/image.h"

#include <memory>

class CImageBitmap : public CImage {
public:
    void SetData(QByteArray bytes) override;
    // Stretches the whole image over the rectangle, mirrored when its
    // corners are reversed; the orientation is not used.
    void DrawInto(DeviceContext& device, int left, int top, int right, int bottom,
                  int orientation) const override;
    // The decoded size; (100, 100) without bytes or when decoding failed.
    QSize PixelSize() const override;
    const ::DibSection* DibSection() const override;
    const QByteArray& Bytes() const override { return bytes_; }
    std::int64_t DecodedPixelCount() const override;

    // Decodes the bytes into a 24-bit image; none when they cannot be decoded
    // (a failure is remembered and never retried).
    virtual std::unique_ptr<::DibSection> Decode(const QByteArray& bytes) const = 0;
    // The size Decode gives, from the header alone; empty when it gives none
    // for the header's sake.
    virtual QSize DecodedSize(const QByteArray& bytes) const = 0;

private:
    // Decodes on first use; false when there is no image to show.
    bool EnsureDecoded() const;

    QByteArray bytes_;
    mutable std::unique_ptr<::DibSection> decoded_;
    mutable bool decodingFailed_ = false;
};
