/*
 * Keeps the window's picture in `large`, at `factor` times the window's size. When the factor is
 * 2, it also keeps a smoothly reduced copy in `window`. Invalidate and InvalidateAll gather
 * window-pixel rectangles in `dirty`. Refresh paints each dirty rectangle through PaintViewArea,
 * then reduces it. Resize has to come first: until then `large` is null, and Refresh only clears
 * the dirty region.
 */
#include "ui/view/view_picture.h"

#include "ui/view/view_painter.h"

#include <QPainter>

namespace {

// Beyond this many separate areas one bounding area is cheaper to paint.
constexpr int kMostSeparateAreas = 8;

} // namespace

void ViewPicture::Resize(QSize windowSize) {
    if (windowSize == size) {
        return;
    }
    size = windowSize;
    // A 1200 x 900 window gives 2·1200·2·900 = 4,320,000 pixels, which is over the limit, so the
    // factor is 1. A 1024 x 1024 window gives exactly 4,194,304, which keeps the factor at 2.
    const long long largePixels =
        1LL * kSupersampling * size.width() * kSupersampling * size.height();
    factor = largePixels > kMaxSupersampledPixels ? 1 : kSupersampling;
    large = QImage(size * factor, QImage::Format_RGB32);
    scratch = QImage(large.size(), QImage::Format_RGB32);
    // With factor 1, no separate window picture exists: Window() returns `large`.
    window = factor == 1 ? QImage() : QImage(size, QImage::Format_RGB32);
    InvalidateAll();
}

void ViewPicture::Invalidate(const QRect& windowArea) {
    dirty += windowArea.intersected(QRect(QPoint(0, 0), size));
}

void ViewPicture::InvalidateAll() {
    dirty = QRegion(QRect(QPoint(0, 0), size));
}

void ViewPicture::Refresh(COrvikDoc& card, const DesignTransform& transform) {
    if (dirty.isEmpty() || large.isNull()) {
        dirty = QRegion();
        return;
    }
    // When there are more than eight rectangles, one paint of their bounding rectangle replaces
    // them.
    if (dirty.rectCount() > kMostSeparateAreas) {
        RefreshArea(card, transform, dirty.boundingRect());
    } else {
        for (const QRect& area : dirty) {
            RefreshArea(card, transform, area);
        }
    }
    dirty = QRegion();
}

void ViewPicture::RefreshArea(COrvikDoc& card, const DesignTransform& transform,
                              const QRect& area) {
    // Turns the window rectangle into the same rectangle in the larger picture's pixels.
    const QRect largeArea(area.topLeft() * factor, area.size() * factor);
    PaintViewArea(large, scratch, card, transform, factor, largeArea);
    if (factor == 1) {
        return;
    }
    // An exact halving averages each 2 x 2 block, so an area reduces to the
    // same pixels as it would within the whole picture.
    const QImage reduced = large.copy(largeArea).scaled(area.size(), Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation);
    QPainter painter(&window);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), reduced);
}
