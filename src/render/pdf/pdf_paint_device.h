// A page of a print PDF as a paint device: QPainter, and so the device
// contexts that the objects draw through, paint onto it in device pixels.
// The engine writes the page, or rasterises a part of it in inks.
#pragma once

#include <QPaintDevice>
#include <QSizeF>

class QPaintEngine;

class PdfPaintDevice : public QPaintDevice {
public:
    // Device pixels per millimetre: a fiftieth of a millimetre is finer than
    // any press resolves, and ten pixels make one design unit.
    static constexpr double kPixelsPerMm = 50.0;
    static constexpr int kDotsPerInch = 1270;

    PdfPaintDevice(QPaintEngine& engine, QSizeF pageMm);
    ~PdfPaintDevice() override;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QPaintEngine& engine_;
    QSizeF pageMm_;
};
