/*
 * Holds a 24-bit BGR image and an optional 8-bit alpha plane of the same size, and combines the
 * two when they are drawn. AddAlpha, RemoveAlpha and RemoveOpaqueAlpha manage the plane.
 * ImageWithAlpha keeps its blended result and rebuilds it when the cache keys of the two images
 * differ from the pair it recorded.
 */
#include "base/graphics/dib_section.h"

#include <algorithm>
#include <utility>

DibSection::DibSection(int width, int height, int pixelsPerMetreX, int pixelsPerMetreY)
    : pixelsPerMetreX_(pixelsPerMetreX), pixelsPerMetreY_(pixelsPerMetreY) {
    // The resolution is stored even when the image stays null.
    if (width < 1 || height < 1) {
        return;
    }
    image_ = QImage(width, height, QImage::Format_BGR888);
    image_.fill(Qt::black);
    // The painter needs a resolution to measure the image in millimetres.
    if (pixelsPerMetreX > 0 && pixelsPerMetreY > 0) {
        image_.setDotsPerMeterX(pixelsPerMetreX);
        image_.setDotsPerMeterY(pixelsPerMetreY);
    }
}

DibSection::DibSection(QImage image)
    : image_(image.isNull() ? QImage() : image.convertToFormat(QImage::Format_BGR888)) {}

void DibSection::AddAlpha() {
    if (IsNull() || HasAlpha()) {
        return;
    }
    alpha_ = QImage(Width(), Height(), QImage::Format_Alpha8);
    // In an Alpha8 image this fill writes 255 to each pixel, so every pixel starts opaque.
    alpha_.fill(0xFFFFFFFF);
}

void DibSection::RemoveOpaqueAlpha() {
    if (!HasAlpha()) {
        return;
    }
    for (int y = 0; y < Height(); ++y) {
        const std::uint8_t* alpha = TopDownAlphaRow(y);
        // A single pixel below 255 keeps the plane, and the scan stops at the first row that holds
        // one.
        if (std::any_of(alpha, alpha + Width(), [](std::uint8_t a) { return a != 0xFF; })) {
            return;
        }
    }
    RemoveAlpha();
}

QImage DibSection::ImageWithAlpha() const {
    if (!HasAlpha()) {
        return image_;
    }
    const std::pair<qint64, qint64> from{image_.cacheKey(), alpha_.cacheKey()};
    // An empty cache or a changed key pair rebuilds the blend.
    if (drawn_.isNull() || drawnFrom_ != from) {
        drawn_ = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        drawn_.setAlphaChannel(alpha_);
        drawnFrom_ = from;
    }
    return drawn_;
}
