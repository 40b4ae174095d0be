/*
 * Points an SVG generator at a buffer over bytes_, with a view box matching the pixel size.
 */
#include "base/graphics/vector_recording.h"

#include <QRect>

VectorRecording::VectorRecording(QSize sizePixels, int pixelsPerInch) : buffer_(&bytes_) {
    generator_.setOutputDevice(&buffer_);
    generator_.setSize(sizePixels);
    generator_.setViewBox(QRect(QPoint(0, 0), sizePixels));
    generator_.setResolution(pixelsPerInch);
}
