/*
 * Owns one design and paints a scaled image of its active card on a grey background. It repaints
 * whenever the design sends a view hint. The stored title and the widget's window title are set
 * together, both at construction and in SetTitle.
 */
#include "shell/frame/design_window.h"

#include "document/card_document.h"
#include "document/multi_card_document.h"
#include "render/context/card_renderer.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kMargin = 20;
const QColor kBackground(0xC0, 0xC0, 0xC0);

} // namespace

DesignWindow::DesignWindow(std::unique_ptr<COrvikMultiDoc> design, QString title, QWidget* parent)
    : QWidget(parent), design(std::move(design)), title(std::move(title)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(200, 150);
    // The member must be named with this-> because the parameter title shadows it and has already
    // been moved from.
    setWindowTitle(this->title);
    this->design->SetViewHintHandler([this](int, const doc_invalidrect*) { update(); });
}

DesignWindow::~DesignWindow() {
    // The handler captures this, so it is removed before the design, and this widget, are
    // destroyed.
    design->SetViewHintHandler(nullptr);
}

void DesignWindow::SetTitle(const QString& newTitle) {
    title = newTitle;
    setWindowTitle(title);
}

void DesignWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), kBackground);
    const COrvikDoc* card = design->ActiveCard();
    if (card == nullptr || card->details.pageWidth <= 0 || card->details.pageHeight <= 0) {
        return;
    }
    // The whole page fits the window, never larger than 4 pixels a unit.
    const double zoom = std::min({4.0, (width() - 2.0 * kMargin) / card->details.pageWidth,
                                  (height() - 2.0 * kMargin) / card->details.pageHeight});
    // For example, a window 240 pixels tall showing a page 56 units high gives a zoom of (240 -
    // 40) / 56 ≈ 3.57 pixels per unit.
    if (zoom <= 0.0) {
        return;
    }
    const QImage page = RenderCardPage(*card, zoom);
    if (!page.isNull()) {
        painter.drawImage(kMargin, kMargin, page);
    }
}
