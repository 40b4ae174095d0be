/*
 * The slider widget shows one component of the field's mode as a vertical gradient with triangular
 * markers. The dialog sets its mode and positions through SetState, which emits no signal. Only
 * the user's mouse and keys change the value, through Move, which emits ValueChanged for the field
 * to follow.
 */
#include "ui/colour_picker/gt_color_slider_wnd.h"

#include "ui/colour_picker/gt_draw_helper.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace {

// The gradient is inset by these sizes plus a small gap on each side, so the markers fit beside it
// and at its ends.
constexpr int kMarkerWidth = 7;
constexpr int kMarkerHalfHeight = 5;

} // namespace

GTColorSliderWnd::GTColorSliderWnd(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(36, 120);
}

QRect GTColorSliderWnd::GradientRect() const {
    return rect().adjusted(kMarkerWidth + 3, kMarkerHalfHeight + 2, -(kMarkerWidth + 3),
                           -(kMarkerHalfHeight + 2));
}

void GTColorSliderWnd::SetState(SelectorMode newMode, const SelectorPositions& newPositions) {
    mode = newMode;
    positions = newPositions;
    update();
}

// Clamps to the mode's range and emits only on a real change, so dragging within one value sends
// nothing.
void GTColorSliderWnd::Move(int value) {
    const int clamped = std::clamp(value, 0, ScalesOf(mode).sliderMax);
    if (clamped == positions.slider) {
        return;
    }
    positions.slider = clamped;
    update();
    Q_EMIT ValueChanged(clamped);
}

// Measures from the gradient's bottom and rounds to the nearest value. With the bottom at 255, a
// gradient height of 241 (240 steps), a sliderMax of 360 and pixel y 135, fromBottom is 120 and
// the value is 120 × 360 / 240 = 180.
void GTColorSliderWnd::DragTo(int pixelY) {
    const QRect gradient = GradientRect();
    const int height = std::max(1, gradient.height() - 1);
    const int fromBottom = std::clamp(gradient.bottom() - pixelY, 0, height);
    Move(static_cast<int>(std::lround(double(fromBottom) * ScalesOf(mode).sliderMax / height)));
}

void GTColorSliderWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect gradient = GradientRect();
    painter.drawImage(gradient.topLeft(),
                      GTDrawHelper::SliderPicture(mode, positions, gradient.size()));
    GTDrawHelper::DrawSunkenBorder(painter, gradient);
    const int height = std::max(1, gradient.height() - 1);
    // This is the inverse of DragTo: value 0 sits on the bottom pixel row and sliderMax on the top
    // one.
    const double y =
        gradient.bottom() - double(height) * positions.slider / ScalesOf(mode).sliderMax;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(palette().color(QPalette::Window));
    // Each marker's tip sits three pixels outside the gradient, and the triangle opens away from
    // it.
    const double left = gradient.left() - 3;
    const double right = gradient.right() + 3;
    QPainterPath leftMarker;
    leftMarker.moveTo(left, y);
    leftMarker.lineTo(left - kMarkerWidth, y - kMarkerHalfHeight);
    leftMarker.lineTo(left - kMarkerWidth, y + kMarkerHalfHeight);
    leftMarker.closeSubpath();
    QPainterPath rightMarker;
    rightMarker.moveTo(right, y);
    rightMarker.lineTo(right + kMarkerWidth, y - kMarkerHalfHeight);
    rightMarker.lineTo(right + kMarkerWidth, y + kMarkerHalfHeight);
    rightMarker.closeSubpath();
    painter.drawPath(leftMarker);
    painter.drawPath(rightMarker);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(0, 0, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

// A press anywhere in the widget starts a drag; DragTo clamps the position to the gradient.
void GTColorSliderWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging = true;
        setFocus(Qt::MouseFocusReason);
        DragTo(event->position().toPoint().y());
    }
}

void GTColorSliderWnd::mouseMoveEvent(QMouseEvent* event) {
    if (dragging) {
        DragTo(event->position().toPoint().y());
    }
}

void GTColorSliderWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging = false;
    }
}

// Up and Right raise the value by the mode's line step, and PageUp by its page step; Down, Left
// and PageDown lower it by the same amounts. Home goes to the top and End to the bottom.
void GTColorSliderWnd::keyPressEvent(QKeyEvent* event) {
    const SelectorScales scales = ScalesOf(mode);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        Move(positions.slider + scales.lineStep);
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        Move(positions.slider - scales.lineStep);
        break;
    case Qt::Key_PageUp:
        Move(positions.slider + scales.pageStep);
        break;
    case Qt::Key_PageDown:
        Move(positions.slider - scales.pageStep);
        break;
    case Qt::Key_Home:
        Move(scales.sliderMax);
        break;
    case Qt::Key_End:
        Move(0);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// The repaint adds or removes the focus rectangle.
void GTColorSliderWnd::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void GTColorSliderWnd::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
