#pragma once

#include "ui/colour_picker/selector_modes.h"

#include <QImage>
#include <QWidget>

// The two-dimensional colour field: the two components that the slider does
// not control span it, x to the right and y upwards. A click or drag picks a
// point; the keys move it. Every new point is reported as a colour.
class GTColorSelectorWnd : public QWidget {
    Q_OBJECT
public:
    explicit GTColorSelectorWnd(QWidget* parent = nullptr);

    SelectorMode Mode() const { return mode; }
    // Changes the scales and keeps the current colour.
    void SetMode(SelectorMode newMode);
    // Places the point and the slider at the colour; reports it.
    void SetColour(ScreenColour newColour);
    ScreenColour Colour() const { return colour; }
    const SelectorPositions& Positions() const { return positions; }
    // The slider moved: the field shows the new plane and reports the colour.
    void SetSliderValue(int value);
    // The picture area inside the border.
    QRect FieldRect() const;

Q_SIGNALS:
    void ColourChanged(ScreenColour colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MoveTo(int x, int y);
    void PickAt(QPoint pixel);

    SelectorMode mode = SelectorMode::kHue;
    SelectorPositions positions;
    ScreenColour colour;
    bool dragging = false;
    // The field's picture for the slider value and size it was made for.
    QImage picture;
    int pictureSlider = -1;
    SelectorMode pictureMode = SelectorMode::kHue;
};
