/*
 * The swatch keeps the last colour it was given and paints it inside a two-pixel inset, which
 * leaves room for the sunken border drawn around it.
 */
#include "ui/colour_picker/gt_color_well_wnd.h"

#include "base/graphics/qt_colour.h"
#include "ui/colour_picker/gt_draw_helper.h"

#include <QPainter>

GTColorWellWnd::GTColorWellWnd(QWidget* parent) : QWidget(parent) {
    setMinimumSize(52, 56);
}

void GTColorWellWnd::SetColour(ScreenColour newColour) {
    colour = newColour;
    update();
}

void GTColorWellWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    painter.fillRect(inner, ToQColor(colour));
    GTDrawHelper::DrawSunkenBorder(painter, inner);
}
