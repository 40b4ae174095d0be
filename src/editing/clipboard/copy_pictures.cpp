#include "editing/clipboard/copy_pictures.h"

#include "base/graphics/device_context.h"
#include "base/graphics/vector_recording.h"
#include "model/document/card_document.h"
#include "model/document/design_transform.h"
#include "render/context/context.h"
#include "render/output/card_png_export.h"

#include <QSize>

#include <cmath>

namespace {

// The recording keeps four of its pixels to the design unit, so that the
// whole pixels of the device context lose no detail; its resolution keeps
// the picture's size in inches.
constexpr double kSvgZoom = 4.0;
constexpr int kSvgPixelsPerInch = static_cast<int>(kDesignUnitsPerInch * kSvgZoom);
constexpr double kImagePixelsPerInch = 300.0;
// Largest bitmap side in pixels.
constexpr int kMaxImageSide = 16384;

// The design's unit to the left of and above the box stays in the picture,
// so that lines on the box's edge are drawn whole.
constexpr double kEdge = 1.0;

QSize PictureSize(const DesignRect& box, double zoom) {
    return QSize(static_cast<int>(std::ceil((box.x2 - box.x1 + kEdge) * zoom)),
                 static_cast<int>(std::ceil((box.y2 - box.y1 + kEdge) * zoom)));
}

void DrawCopy(const COrvikDoc& card, DeviceContext& device, const DesignRect& box, double zoom) {
    DesignTransform transform;
    transform.SetZoom(zoom);
    transform.SetOrigin(box.x1 - kEdge, box.y1 - kEdge);
    CContext context(device, transform);
    DrawExportedObjects(card, context);
}

} // namespace

QByteArray RenderCopySvg(const COrvikDoc& card) {
    const DesignRect box = ExportBox(card);
    VectorRecording recording(PictureSize(box, kSvgZoom), kSvgPixelsPerInch);
    {
        DeviceContext device(recording.Target());
        DrawCopy(card, device, box, kSvgZoom);
    }
    return recording.Bytes();
}

QImage RenderCopyImage(const COrvikDoc& card) {
    const DesignRect box = ExportBox(card);
    const double zoom = kImagePixelsPerInch / kDesignUnitsPerInch;
    const QSize size = PictureSize(box, zoom);
    if (size.width() > kMaxImageSide || size.height() > kMaxImageSide) {
        return {};
    }
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    image.fill(Qt::white);
    {
        DeviceContext device(image);
        DrawCopy(card, device, box, zoom);
    }
    const double dotsPerMetre = kImagePixelsPerInch / 0.0254;
    image.setDotsPerMeterX(static_cast<int>(dotsPerMetre));
    image.setDotsPerMeterY(static_cast<int>(dotsPerMetre));
    return image;
}
