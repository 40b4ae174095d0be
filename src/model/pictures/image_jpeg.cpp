/*
 * Feeds JPEG bytes to the libjpeg reader and keeps its CMYK samples beside the decoded image, so
 * the base class's cached decoding fills both at once.
 */
#include "model/pictures/image_jpeg.h"

#include "model/pictures/jpeg_codec.h"

QString CImageJpeg::TypeName() const {
    return QStringLiteral("JPEG");
}

QSize CImageJpeg::DecodedSize(const QByteArray& bytes) const {
    return JpegDecodedSize(bytes);
}

std::unique_ptr<::DibSection> CImageJpeg::Decode(const QByteArray& bytes) const {
    std::optional<DecodedJpeg> decoded = DecodeJpeg(bytes);
    if (!decoded) {
        return nullptr;
    }
    // For a JPEG that is not CMYK this assigns an empty vector.
    cmyk_ = std::move(decoded->cmyk);
    return std::move(decoded->image);
}

const std::vector<std::uint8_t>* CImageJpeg::CmykPixels() const {
    // The samples come with the decoding, made on first use.
    static_cast<void>(DibSection());
    return cmyk_.empty() ? nullptr : &cmyk_;
}
