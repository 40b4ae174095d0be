// Objects drawn into pictures, and the probes that look at the pixels.
#pragma once

#include "base/graphics/device_context.h"
#include "model/document/design_transform.h"
#include "model/document/drawing_object.h"
#include "render/context/context.h"

#include <QColor>
#include <QImage>

// One object drawn on white at one pixel per design unit, design (0, 0) at
// the image's top-left.
inline QImage PictureOf(CDrawingObject& object, int width = 120, int height = 120,
                        bool withFrame = false) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        DesignTransform transform;
        transform.SetOrigin(0.0, 0.0);
        DeviceContext device(image);
        CContext context(device, transform);
        object.Draw(context, ObjectDrawMode::kNormal);
        if (withFrame) {
            object.DrawSelectionFrame(context, FrameLine::kSolid);
        }
    }
    return image;
}

inline bool IsWhite(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

inline bool IsDark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 64;
}
