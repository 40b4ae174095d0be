/*
 * Holds the picture behaviour shared by every kind: the bytes written as one element, rendering
 * over white through the kind's own DrawInto, zero and null defaults for kinds without pixel data,
 * and the placeholder frame.
 */
#include "model/document/image.h"

#include "base/graphics/device_context.h"
#include "base/graphics/dib_section.h"
#include "base/streams/xml_writer.h"

#include <algorithm>

CImage::~CImage() = default;

void CImage::WriteData(CXMLWriter& writer) const {
    writer.WriteBinaryElement(Bytes());
}

std::unique_ptr<::DibSection> CImage::RenderToBitmap(int width, int height) const {
    auto bitmap = std::make_unique<::DibSection>(width, height);
    // A bitmap that could not be made comes back unfilled; callers check IsNull.
    if (bitmap->IsNull()) {
        return bitmap;
    }
    bitmap->Image().fill(Qt::white);
    DeviceContext device(*bitmap);
    DrawInto(device, 0, 0, width, height, 0);
    return bitmap;
}

std::int64_t CImage::DecodedPixelCount() const {
    return 0;
}

const std::vector<std::uint8_t>* CImage::CmykPixels() const {
    return nullptr;
}

void DrawInvalidImage(DeviceContext& device, int left, int top, int right, int bottom) {
    // Corners are normalised, so (50, 40)-(10, 10) frames (10, 10)-(50, 40) with the text at (15,
    // 15).
    const int x1 = std::min(left, right);
    const int y1 = std::min(top, bottom);
    const int x2 = std::max(left, right);
    const int y2 = std::max(top, bottom);
    // RestoreDC(-1) undoes the pen, brush and text settings chosen here.
    device.SaveDC();
    device.SelectPen(Pen(PenKind::Solid, 1, ScreenColour(0x000000)));
    device.SelectBrush(Brush::Solid(ScreenColour(0xFFFFFF)));
    device.Rectangle(x1, y1, x2, y2);
    device.SetTextColour(ScreenColour(0x000000));
    device.SetBackgroundMode(BackgroundMode::Transparent);
    device.SetTextAnchor(TextAnchor::Top);
    device.ExtTextOutClipped(x1 + 5, y1 + 5, QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)),
                             QStringLiteral("Invalid image"));
    device.RestoreDC(-1);
}
