/*
 * A thin bar, drawn as a raised button, that turns drags with the left mouse button into Dragged
 * signals, each carrying the pointer's movement since the last signal.
 */
#include "ui/frame/sizer_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {

constexpr int kBarWidth = 8;

} // namespace

CSizerBar::CSizerBar(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SizeHorCursor);
    setFixedWidth(kBarWidth);
    // Click focus lets the bar receive Escape once it has been pressed.
    setFocusPolicy(Qt::ClickFocus);
}

QSize CSizerBar::sizeHint() const {
    return {kBarWidth, 16};
}

void CSizerBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    qDrawWinButton(&painter, rect(), palette(), false, &palette().brush(QPalette::Button));
}

void CSizerBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging = true;
        // Screen x, so that dx does not depend on where the bar sits in its parent.
        lastX = event->globalPosition().toPoint().x();
    }
}

void CSizerBar::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging) {
        return;
    }
    const int x = event->globalPosition().toPoint().x();
    if (x != lastX) {
        const int dx = x - lastX;
        lastX = x;
        Q_EMIT Dragged(dx);
    }
}

void CSizerBar::mouseReleaseEvent(QMouseEvent* event) {
    // Reports the last movement before the drag ends.
    mouseMoveEvent(event);
    dragging = false;
}

void CSizerBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dragging = false;
        return;
    }
    QWidget::keyPressEvent(event);
}
