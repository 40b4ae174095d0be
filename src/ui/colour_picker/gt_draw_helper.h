// Painting shared by the colour field, the slider and the swatch: the
// gradient pictures of a mode and the sunken border around each part.
#pragma once

#include "ui/colour_picker/selector_modes.h"

#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

class GTDrawHelper {
public:
    // Every pixel of the field in the colour its position gives with the
    // slider at `slider`; x grows to the right, y upwards.
    static QImage FieldPicture(SelectorMode mode, int slider, QSize size);
    // The slider's range for the field's x and y, its maximum at the top.
    static QImage SliderPicture(SelectorMode mode, const SelectorPositions& positions,
                                QSize size);
    // A two-pixel sunken border just outside `inner`.
    static void DrawSunkenBorder(QPainter& painter, const QRect& inner);
};
