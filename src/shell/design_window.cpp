#include "shell/design_window.h"

#include <QPaintEvent>
#include <QPainter>

DesignWindow::DesignWindow(QString title, QWidget* parent)
    : QWidget(parent), title(std::move(title)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(200, 150);
}

void DesignWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0xC0, 0xC0, 0xC0));
    // The card page: 192 x 56 mm, the size a first start gives new cards.
    const QRect page(20, 20, 192 * 4, 56 * 4);
    painter.fillRect(page, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(page.adjusted(0, 0, -1, -1));
}
