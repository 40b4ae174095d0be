#include "ui/frame/folder_frame.h"

#include "ui/frame/folder_tab_ctrl.h"
#include "ui/frame/sizer_bar.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

int ScrollBarExtent() {
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

} // namespace

CFolderFrame::CFolderFrame(QWidget* framedView, QWidget* parent)
    : QWidget(parent), view(framedView), tabs(new CFolderTabCtrl(this)), sizer(new CSizerBar(this)),
      horizontal(new QScrollBar(Qt::Horizontal, this)),
      vertical(new QScrollBar(Qt::Vertical, this)), sizeBox(new QWidget(this)) {
    view->setParent(this);
    tabs->AddTab(QStringLiteral("名片 1"));
    // Room for the first three cards' tabs, so that a design of a front and
    // a back and one more shows every tab without dragging the sizer.
    tabLayoutWidth = std::max(tabs->DesiredWidth(),
                              tabs->WidthToShow({QStringLiteral("名片 1"), QStringLiteral("名片 2"),
                                                 QStringLiteral("名片 3")}));
    sizeBox->setAutoFillBackground(true);
    connect(sizer, &CSizerBar::Dragged, this, &CFolderFrame::MoveSizer);
    LayOut();
}

void CFolderFrame::MoveSizer(int dx) {
    const int extent = ScrollBarExtent();
    const int room = width() - sizer->width() - extent - 8 * extent;
    const int minimum = tabs->minimumSizeHint().width();
    tabLayoutWidth = std::clamp(tabLayoutWidth + dx, minimum, std::max(minimum, room));
    LayOut();
}

void CFolderFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void CFolderFrame::LayOut() {
    const int extent = ScrollBarExtent();
    const int rowTop = std::max(0, height() - extent);
    const int viewWidth = std::max(0, width() - extent);
    view->setGeometry(0, 0, viewWidth, rowTop);
    vertical->setGeometry(viewWidth, 0, extent, rowTop);
    // Along the second row each part first gets its minimum, then the tabs
    // grow toward their layout width, and the scroll bar takes the rest.
    const int sizerWidth = sizer->width();
    const int horizontalMinimum = 8 * extent;
    const int tabMinimum = tabs->minimumSizeHint().width();
    const int spare = std::max(0, width() - extent - sizerWidth - horizontalMinimum - tabMinimum);
    const int tabWidth = tabMinimum + std::clamp(tabLayoutWidth - tabMinimum, 0, spare);
    tabs->setGeometry(0, rowTop, tabWidth, extent);
    sizer->setGeometry(tabWidth, rowTop, sizerWidth, extent);
    const int scrollLeft = tabWidth + sizerWidth;
    horizontal->setGeometry(scrollLeft, rowTop, std::max(0, width() - extent - scrollLeft), extent);
    sizeBox->setGeometry(width() - extent, rowTop, extent, extent);
}
