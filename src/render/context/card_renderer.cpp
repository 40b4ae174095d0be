#include "render/context/card_renderer.h"

#include "base/graphics/device_context.h"
#include "model/document/card_document.h"
#include "model/document/design_transform.h"
#include "render/context/context.h"
#include "render/context/design_frame.h"

#include <QColor>
#include <QSize>

#include <algorithm>
#include <cmath>

namespace {

// Drawn at this multiple of the size and reduced, as the view does.
constexpr int kSupersampling = 2;
// Largest picture side in pixels; keeps a wild zoom from asking for
// unbounded memory.
constexpr double kMaxSide = 16384.0;

} // namespace

QImage RenderCardPage(const COrvikDoc& card, double zoom) {
    const double width = std::max(1, card.details.pageWidth);
    const double height = std::max(1, card.details.pageHeight);
    if (!(zoom > 0.0) || width * zoom >= kMaxSide || height * zoom >= kMaxSide) {
        return {};
    }
    // One pixel more than the page so that its right and bottom frame lines
    // are inside.
    const QSize size(static_cast<int>(width * zoom) + 1, static_cast<int>(height * zoom) + 1);
    QImage large(size * kSupersampling, QImage::Format_RGB32);
    if (large.isNull()) {
        return {};
    }
    large.fill(Qt::white);
    {
        DesignTransform transform;
        transform.SetZoom(zoom * kSupersampling);
        transform.SetOrigin(0.0, 0.0);
        DeviceContext device(large);
        device.SetSupersampling(kSupersampling);
        CContext context(device, transform);
        for (const auto& object : card.Objects()) {
            object->Draw(context, ObjectDrawMode::kNormal);
        }
        DrawDesignFrame(card, context);
    }
    return large.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
