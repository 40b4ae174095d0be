#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class COrvikMultiDoc;

// A ruler bar of the design view: 20 pixels thick, along the top of the
// view (horizontal) or down its right edge below the top bar (vertical),
// showing the scale of the active card in its units at the card's zoom and
// scroll position, and a mark at the pointer. The mark is drawn over the
// bar's own painting, so moving it repaints the strips it leaves and enters
// and never leaves a trace.
class Ruler : public QWidget {
public:
    static constexpr int kThickness = 20;

    // horizontalBar: the bar along the top; else the one at the right.
    // client is the view's client rectangle, in the parent's pixels.
    Ruler(const COrvikMultiDoc& measuredDesign, bool horizontalBar, const QRect& client,
          QWidget* parent);

    // Takes the view's new client rectangle.
    void Relocate(const QRect& client);
    // Moves the pointer mark to the view pixel (x, y).
    void ShowPointer(int x, int y);
    QPoint PointerMark() const { return mark; }
    bool IsHorizontal() const { return horizontal; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The strip of the bar that the mark at the view pixel covers.
    QRect MarkStrip(QPoint viewPixel) const;

    const COrvikMultiDoc& design;
    bool horizontal;
    QPoint mark;
};
