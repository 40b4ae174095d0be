// A vector recording of drawing calls, kept as SVG bytes.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QSize>
#include <QSvgGenerator>

class VectorRecording {
public:
    VectorRecording(QSize sizePixels, int pixelsPerInch);

    // The target to build a device context on while recording.
    QSvgGenerator& Target() { return generator_; }
    // The recorded bytes; complete once every device context on the target
    // has been destroyed.
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    QBuffer buffer_;
    QSvgGenerator generator_;
};
