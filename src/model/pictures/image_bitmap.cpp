/*
 * Keeps a picture's encoded bytes and decodes them lazily through the subclass's Decode, caching
 * either the decoded image or the fact that decoding failed until SetData replaces the bytes.
 * Drawing, sizing and the bitmap accessor all go through EnsureDecoded, so whichever of them runs
 * first pays for the decoding. The pixel count can instead read the size from the header without
 * decoding.
 */
#include "model/pictures/image_bitmap.h"

#include "base/graphics/device_context.h"

#include <utility>

void CImageBitmap::SetData(QByteArray bytes) {
    bytes_ = std::move(bytes);
    // Dropping the cached image and the failure flag makes the next use decode the new bytes.
    decoded_.reset();
    decodingFailed_ = false;
}

bool CImageBitmap::EnsureDecoded() const {
    if (!decoded_ && !decodingFailed_ && !bytes_.isEmpty()) {
        decoded_ = Decode(bytes_);
        // A decoder that returns an empty image counts as failing, so nothing is kept and no retry
        // follows.
        decodingFailed_ = !decoded_ || decoded_->IsNull();
        if (decodingFailed_) {
            decoded_.reset();
        }
    }
    return decoded_ != nullptr;
}

void CImageBitmap::DrawInto(DeviceContext& device, int left, int top, int right, int bottom,
                            int) const {
    // Without bytes, nothing is drawn, not even the placeholder.
    if (bytes_.isEmpty() && !decoded_) {
        return;
    }
    if (!EnsureDecoded()) {
        DrawInvalidImage(device, left, top, right, bottom);
        return;
    }
    // A CMYK JPEG reaches a target that prints inks as its own bytes.
    if (CmykPixels() != nullptr &&
        device.PlaceCmykJpeg(left, top, right - left, bottom - top, bytes_,
                             QSize(decoded_->Width(), decoded_->Height()))) {
        return;
    }
    // The brush origin follows the rectangle's top-left corner so patterns line up with the
    // picture.
    device.SetBrushOrigin(QPoint(left, top));
    device.StretchBlt(left, top, right - left, bottom - top, *decoded_, 0, 0, decoded_->Width(),
                      decoded_->Height());
}

QSize CImageBitmap::PixelSize() const {
    if (!EnsureDecoded()) {
        return QSize(100, 100);
    }
    return QSize(decoded_->Width(), decoded_->Height());
}

std::int64_t CImageBitmap::DecodedPixelCount() const {
    if (decoded_) {
        // The product is taken in 64 bits: 50000 by 50000 is 2.5 billion, beyond an int.
        return std::int64_t{decoded_->Width()} * decoded_->Height();
    }
    const QSize size = DecodedSize(bytes_);
    return std::int64_t{size.width()} * size.height();
}

const ::DibSection* CImageBitmap::DibSection() const {
    return EnsureDecoded() ? decoded_.get() : nullptr;
}
