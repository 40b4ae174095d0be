#pragma once

#include <QWidget>

// The bar between the card tabs and the horizontal scroll bar: dragging it
// reports each change of the pointer's x position; Escape ends the drag.
class CSizerBar : public QWidget {
    Q_OBJECT
public:
    explicit CSizerBar(QWidget* parent);

    QSize sizeHint() const override;

Q_SIGNALS:
    void Dragged(int dx);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool dragging = false;
    int lastX = 0;
};
