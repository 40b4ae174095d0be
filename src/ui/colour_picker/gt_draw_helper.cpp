/*
 * Makes the gradient images for the field and the slider by calling ColourAt with positions scaled
 * to each pixel. It also draws the border shared by all three widgets.
 */
#include "ui/colour_picker/gt_draw_helper.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

QRgb PixelOf(ScreenColour colour) {
    return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// Maps a pixel index 0..pixels-1 onto 0..maximum, so the first and last pixels reach both ends.
// With 230 pixels and a maximum of 100, pixel 229 gives 100 and pixel 115 gives 50. A single pixel
// gives 0.
int Scaled(int pixel, int pixels, int maximum) {
    return pixels > 1 ? pixel * maximum / (pixels - 1) : 0;
}

} // namespace

QImage GTDrawHelper::FieldPicture(SelectorMode mode, int slider, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    const SelectorScales scales = ScalesOf(mode);
    for (int row = 0; row < size.height(); ++row) {
        // Format_RGB32 stores one 32-bit QRgb per pixel, so a scan line can be written as a QRgb
        // array.
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
        // The top row gets yMax, so y grows upwards.
        const int y = Scaled(size.height() - 1 - row, size.height(), scales.yMax);
        for (int column = 0; column < size.width(); ++column) {
            const int x = Scaled(column, size.width(), scales.xMax);
            line[column] = PixelOf(ColourAt(mode, {slider, x, y}));
        }
    }
    return picture;
}

QImage GTDrawHelper::SliderPicture(SelectorMode mode, const SelectorPositions& positions,
                                   QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    const SelectorScales scales = ScalesOf(mode);
    for (int row = 0; row < size.height(); ++row) {
        SelectorPositions at = positions;
        // Each row is one slider value, filled across the full width.
        at.slider = Scaled(size.height() - 1 - row, size.height(), scales.sliderMax);
        // In the hue mode a field point without saturation would make the
        // whole range grey; the hues show at full strength instead.
        if (mode == SelectorMode::kHue) {
            at.x = scales.xMax;
            at.y = scales.yMax;
        }
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
        std::fill(line, line + size.width(), PixelOf(ColourAt(mode, at)));
    }
    return picture;
}

void GTDrawHelper::DrawSunkenBorder(QPainter& painter, const QRect& inner) {
    const QPalette palette;
    // Mid on the outer top and left, Light on the outer bottom and right, and Dark on the inner
    // top and left give a sunken edge. The colours come from a default QPalette. save and restore
    // leave the caller's pen and brush as they were.
    const QRect outer = inner.adjusted(-2, -2, 1, 1);
    const QRect middle = inner.adjusted(-1, -1, 0, 0);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawLine(outer.topLeft(), outer.topRight());
    painter.drawLine(outer.topLeft(), outer.bottomLeft());
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(outer.bottomLeft(), outer.bottomRight());
    painter.drawLine(outer.topRight(), outer.bottomRight());
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(middle.topLeft(), middle.topRight());
    painter.drawLine(middle.topLeft(), middle.bottomLeft());
    painter.restore();
}
