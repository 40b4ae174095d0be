#pragma once

#include "ui/colour_picker/selector_modes.h"

#include <QWidget>

// The slider of the component that the field does not span, its maximum at
// the top, with a triangular marker on each side of the gradient.
class GTColorSliderWnd : public QWidget {
    Q_OBJECT
public:
    explicit GTColorSliderWnd(QWidget* parent = nullptr);

    // The field's mode and point: the range shown and the current value.
    void SetState(SelectorMode mode, const SelectorPositions& positions);
    int Value() const { return positions.slider; }
    SelectorMode Mode() const { return mode; }
    // The gradient's area.
    QRect GradientRect() const;

Q_SIGNALS:
    void ValueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Move(int value);
    void DragTo(int pixelY);

    SelectorMode mode = SelectorMode::kHue;
    SelectorPositions positions;
    bool dragging = false;
};
