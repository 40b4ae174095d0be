/*
 * Tells QPainter a page's size and resolution in device pixels and passes every drawing call to
 * the engine given at construction, which it holds by reference and does not own. The two
 * resolutions agree: 1270 dots per inch divided by 25.4 is 50 pixels per millimetre.
 */
#include "render/pdf/pdf_paint_device.h"

#include <QPaintEngine>

#include <climits>
#include <cmath>

PdfPaintDevice::PdfPaintDevice(QPaintEngine& engine, QSizeF pageMm)
    : engine_(engine), pageMm_(pageMm) {}

PdfPaintDevice::~PdfPaintDevice() = default;

QPaintEngine* PdfPaintDevice::paintEngine() const {
    return &engine_;
}

int PdfPaintDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        // Rounded up so that a partial pixel still counts: an 85.01 mm width gives 4250.5, which
        // becomes 4251.
        return static_cast<int>(std::ceil(pageMm_.width() * kPixelsPerMm));
    case PdmHeight:
        return static_cast<int>(std::ceil(pageMm_.height() * kPixelsPerMm));
    case PdmWidthMM:
        // Millimetre metrics are whole numbers, so they round to the nearest.
        return static_cast<int>(std::round(pageMm_.width()));
    case PdmHeightMM:
        return static_cast<int>(std::round(pageMm_.height()));
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return kDotsPerInch;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return 0;
    }
}
