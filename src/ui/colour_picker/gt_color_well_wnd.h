#pragma once

#include "base/colour/screen_colour.h"

#include <QWidget>

// The swatch: a rectangle in the current colour inside a sunken border.
class GTColorWellWnd : public QWidget {
    Q_OBJECT
public:
    explicit GTColorWellWnd(QWidget* parent = nullptr);

    void SetColour(ScreenColour newColour);
    ScreenColour Colour() const { return colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScreenColour colour;
};
