/*
 * Paints a scaled image of the design's active card on a grey background, and repaints whenever
 * the design sends a view hint. The constructor installs the hint handler and the destructor
 * clears it, so no later hint reaches a destroyed widget. Both command methods decline every
 * command id.
 */
#include "shell/frame/design_preview.h"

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

DesignPreview::DesignPreview(COrvikMultiDoc& design, QWidget* parent)
    : QWidget(parent), design(design) {
    setMinimumSize(200, 150);
    design.SetViewHintHandler([this](int, const doc_invalidrect*) { update(); });
}

DesignPreview::~DesignPreview() {
    design.SetViewHintHandler(nullptr);
}

bool DesignPreview::OnCommand(int) {
    return false;
}

bool DesignPreview::UpdateCommand(int, CommandState&) {
    return false;
}

void DesignPreview::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), kBackground);
    const COrvikDoc* card = design.ActiveCard();
    if (card == nullptr || card->details.pageWidth <= 0 || card->details.pageHeight <= 0) {
        return;
    }
    // The whole page fits the window, never larger than 4 pixels a unit.
    const double zoom = std::min({4.0, (width() - 2.0 * kMargin) / card->details.pageWidth,
                                  (height() - 2.0 * kMargin) / card->details.pageHeight});
    // The zoom is zero or negative when the window is no larger than its two margins. For example,
    // a width of 40 gives (40 - 40) / pageWidth = 0, and only the background is painted.
    if (zoom <= 0.0) {
        return;
    }
    const QImage page = RenderCardPage(*card, zoom);
    if (!page.isNull()) {
        painter.drawImage(kMargin, kMargin, page);
    }
}
