/*
 * Draws a ruler bar beside the design view: the grey bar, the ticks and labels that RulerTicks
 * works out from the active card's transform and units, and a one-pixel mark at the pointer. The
 * view places the bar with Relocate when its client area changes and moves the mark with
 * ShowPointer, and each of these asks for a repaint. The vertical bar starts kThickness below the
 * top of the view, so a view y and a bar y differ by kThickness.
 */
#include "ui/view/ruler_bar.h"

#include "model/document/card_document.h"
#include "model/document/multi_card_document.h"
#include "ui/view/ruler_scale.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int kLabelPixels = 14;
const QColor kLabelColour(0, 128, 64);
const QColor kBarColour(192, 192, 192);

QFont LabelFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(kLabelPixels);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

// The bar reads the design on each paint, so it keeps no card state of its own.
Ruler::Ruler(const COrvikMultiDoc& measuredDesign, bool horizontalBar, const QRect& client,
             QWidget* parent)
    : QWidget(parent), design(measuredDesign), horizontal(horizontalBar) {
    Relocate(client);
    show();
}

void Ruler::Relocate(const QRect& client) {
    if (horizontal) {
        setGeometry(client.left(), client.top(), client.width(), kThickness);
    } else {
        // client.right() + 1 is the pixel past the client's right edge, so the bar takes the last
        // kThickness columns, starting kThickness down so that it does not overlap the top bar.
        setGeometry(client.right() + 1 - kThickness, client.top() + kThickness, kThickness,
                    client.height() - kThickness);
    }
    update();
}

QRect Ruler::MarkStrip(QPoint viewPixel) const {
    // For the vertical bar the view y is moved up by kThickness, because the bar itself begins
    // kThickness below the view's top.
    return horizontal ? QRect(viewPixel.x(), 0, 1, kThickness)
                      : QRect(0, viewPixel.y() - kThickness, kThickness, 1);
}

void Ruler::ShowPointer(int x, int y) {
    const QRect old = MarkStrip(mark);
    mark = QPoint(x, y);
    // Both the strip the mark leaves and the one it enters are repainted; paintEvent draws the
    // mark over the bar, so the old mark vanishes.
    update(old);
    update(MarkStrip(mark));
}

void Ruler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(kBarColour);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // With no cards only the empty bar and the mark are drawn.
    const COrvikDoc* card = design.CardCount() == 0 ? nullptr : design.ActiveCard();
    if (card != nullptr) {
        // The vertical bar is kThickness shorter than the view, so the view's full length is
        // passed and each tick pixel is moved back by kThickness below.
        const int viewLength = horizontal ? width() : height() + kThickness;
        const QFont font = LabelFont();
        const QFontMetrics metrics(font);
        painter.setFont(font);
        for (const RulerTick& tick :
             RulerTicks(card->transform, card->options.units, horizontal, viewLength)) {
            painter.setPen(Qt::black);
            const QString label = QString::number(tick.label);
            const int half = metrics.horizontalAdvance(label) / 2;
            if (horizontal) {
                // Ticks rise from the bar's bottom edge, and labels are drawn at the tick's top
                // end, centred on it.
                painter.drawLine(tick.pixel, kThickness, tick.pixel, kThickness - tick.length);
                if (tick.labelled) {
                    painter.setPen(kLabelColour);
                    painter.drawText(tick.pixel - half, kThickness - tick.length, label);
                }
                continue;
            }
            const int y = tick.pixel - kThickness;
            painter.drawLine(0, y, tick.length, y);
            if (tick.labelled) {
                // Reading top to bottom, centred on the tick, standing on
                // the tick's end.
                painter.save();
                painter.translate(tick.length, y);
                painter.rotate(90.0);
                painter.setPen(kLabelColour);
                painter.drawText(-half, 0, label);
                painter.restore();
            }
        }
    }
    painter.setPen(Qt::black);
    const QRect strip = MarkStrip(mark);
    if (horizontal) {
        painter.drawLine(strip.left(), 0, strip.left(), kThickness);
    } else {
        painter.drawLine(0, strip.top(), kThickness, strip.top());
    }
}
