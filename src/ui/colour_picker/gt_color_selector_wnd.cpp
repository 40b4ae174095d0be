/*
 * The field widget keeps a mode, a colour and the colour's positions (slider, x, y) in step.
 * Setting a colour derives the positions with PositionsOf; moving the point or the slider derives
 * the colour with ColourAt. Each of these repaints and emits ColourChanged. Mouse and keys change
 * the colour only through PickAt and MoveTo, which clamp to the mode's scales. The field picture
 * is cached and rebuilt only when its size, the slider value or the mode changes.
 */
#include "ui/colour_picker/gt_color_selector_wnd.h"

#include "ui/colour_picker/gt_draw_helper.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMarkerDiameter = 11;

} // namespace

GTColorSelectorWnd::GTColorSelectorWnd(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(120, 120);
    positions = PositionsOf(mode, colour);
}

// The two-pixel inset leaves room for the sunken border drawn just outside this rectangle.
QRect GTColorSelectorWnd::FieldRect() const {
    return rect().adjusted(2, 2, -2, -2);
}

void GTColorSelectorWnd::SetMode(SelectorMode newMode) {
    mode = newMode;
    positions = PositionsOf(mode, colour);
    update();
}

// Emits even when the colour is unchanged, so listeners always refresh.
void GTColorSelectorWnd::SetColour(ScreenColour newColour) {
    colour = newColour;
    positions = PositionsOf(mode, colour);
    update();
    Q_EMIT ColourChanged(colour);
}

void GTColorSelectorWnd::SetSliderValue(int value) {
    positions.slider = std::clamp(value, 0, ScalesOf(mode).sliderMax);
    colour = ColourAt(mode, positions);
    update();
    Q_EMIT ColourChanged(colour);
}

void GTColorSelectorWnd::MoveTo(int x, int y) {
    const SelectorScales scales = ScalesOf(mode);
    positions.x = std::clamp(x, 0, scales.xMax);
    positions.y = std::clamp(y, 0, scales.yMax);
    colour = ColourAt(mode, positions);
    update();
    Q_EMIT ColourChanged(colour);
}

// Maps a pixel to scale units, with y counted from the bottom and rounded up. With the field's
// left edge at 2, a width of 230 and an xMax of 100, pixel x 117 gives ceil(115 × 100 / 230) = 50.
// Clamping to left + width lets the far edge reach exactly xMax.
void GTColorSelectorWnd::PickAt(QPoint pixel) {
    const QRect field = FieldRect();
    const SelectorScales scales = ScalesOf(mode);
    const int width = std::max(1, field.width());
    const int height = std::max(1, field.height());
    const int right = field.left() + width;
    const int bottom = field.top() + height;
    const int px = std::clamp(pixel.x(), field.left(), right);
    const int py = std::clamp(pixel.y(), field.top(), bottom);
    const int x = static_cast<int>(std::ceil(double(px - field.left()) * scales.xMax / width));
    const int y = static_cast<int>(std::ceil(double(bottom - py) * scales.yMax / height));
    MoveTo(x, y);
}

void GTColorSelectorWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect field = FieldRect();
    // Building the picture costs one ColourAt call per pixel, so it is redone only when something
    // it depends on has changed.
    if (picture.size() != field.size() || pictureSlider != positions.slider ||
        pictureMode != mode) {
        picture = GTDrawHelper::FieldPicture(mode, positions.slider, field.size());
        pictureSlider = positions.slider;
        pictureMode = mode;
    }
    painter.drawImage(field.topLeft(), picture);
    GTDrawHelper::DrawSunkenBorder(painter, field);
    const SelectorScales scales = ScalesOf(mode);
    const double cx = field.left() + double(field.width()) * positions.x / scales.xMax;
    const double cy =
        field.top() + field.height() - double(field.height()) * positions.y / scales.yMax;
    const int brightest = std::max({RedOf(colour), GreenOf(colour), BlueOf(colour)});
    painter.setRenderHint(QPainter::Antialiasing);
    // A black ring on bright colours and a white ring on dark ones keeps the marker visible.
    painter.setPen(QPen(brightest >= 128 ? Qt::black : Qt::white, 1.0));
    painter.setBrush(Qt::NoBrush);
    // The clip stops the ring from drawing over the border when the point sits at an edge.
    painter.setClipRect(field);
    painter.drawEllipse(QPointF(cx, cy), kMarkerDiameter / 2.0, kMarkerDiameter / 2.0);
}

void GTColorSelectorWnd::mousePressEvent(QMouseEvent* event) {
    // A drag starts only inside the field; later moves may leave it, because PickAt clamps them.
    if (event->button() == Qt::LeftButton && FieldRect().contains(event->position().toPoint())) {
        dragging = true;
        setFocus(Qt::MouseFocusReason);
        PickAt(event->position().toPoint());
    }
}

void GTColorSelectorWnd::mouseMoveEvent(QMouseEvent* event) {
    if (dragging) {
        PickAt(event->position().toPoint());
    }
}

void GTColorSelectorWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging && event->button() == Qt::LeftButton) {
        dragging = false;
        // The final colour is reported once more when the drag ends.
        Q_EMIT ColourChanged(colour);
    }
}

// Home, End, PageUp and PageDown jump to the four corners. The arrows step one unit, and MoveTo
// clamps them at the edges. Other keys go to QWidget.
void GTColorSelectorWnd::keyPressEvent(QKeyEvent* event) {
    const SelectorScales scales = ScalesOf(mode);
    switch (event->key()) {
    case Qt::Key_PageUp:
        MoveTo(scales.xMax, scales.yMax);
        break;
    case Qt::Key_PageDown:
        MoveTo(scales.xMax, 0);
        break;
    case Qt::Key_End:
        MoveTo(0, 0);
        break;
    case Qt::Key_Home:
        MoveTo(0, scales.yMax);
        break;
    case Qt::Key_Left:
        MoveTo(positions.x - 1, positions.y);
        break;
    case Qt::Key_Right:
        MoveTo(positions.x + 1, positions.y);
        break;
    case Qt::Key_Up:
        MoveTo(positions.x, positions.y + 1);
        break;
    case Qt::Key_Down:
        MoveTo(positions.x, positions.y - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
