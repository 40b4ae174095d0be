#include "ui/frame/folder_button.h"

#include <QMouseEvent>

CFolderButton::CFolderButton(Qt::ArrowType direction, QWidget* parent) : QToolButton(parent) {
    setArrowType(direction);
    setAutoRaise(false);
    setAutoRepeat(true);
    setAutoRepeatDelay(500);
    setAutoRepeatInterval(150);
    setFocusPolicy(Qt::NoFocus);
}

void CFolderButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // A quick second click scrolls once more, as a press does.
    mousePressEvent(event);
}
