/*
 * Draws a horizontal strip of slanted card tabs behind two scroll buttons and reports selection
 * and context-menu clicks. Each tab's outline is computed in strip coordinates starting at 0,
 * every tab overlapping its left neighbour by the slant; ScrollOffset shifts these so the first
 * shown tab starts just right of the buttons. Hit testing and painting both walk only the range
 * ReachableTabs yields, so their cost follows the strip's width rather than the tab count. Each
 * change to the tabs, the first shown index or the width runs UpdateButtons, so the arrows match
 * what can still scroll.
 */
#include "ui/frame/folder_tab_ctrl.h"

#include "ui/frame/folder_button.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

// Width of each slanted side; neighbouring tabs overlap by this much.
constexpr int kSlant = 8;
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

int ScrollBarExtent() {
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

QFont ArialOfHeight(int pixels) {
    QFont font(QStringLiteral("Arial"));
    // Clamped to at least one pixel so a tiny scroll bar extent still gives a valid font.
    font.setPixelSize(std::max(1, pixels));
    return font;
}

} // namespace

CFolderTabCtrl::CFolderTabCtrl(QWidget* parent)
    : QWidget(parent), normalFont(ArialOfHeight(TabHeight() - kVerticalMargin)),
      smallFont(ArialOfHeight(TabHeight() - kVerticalMargin - 2)), normalMetrics(normalFont) {
    left = new CFolderButton(Qt::LeftArrow, this);
    right = new CFolderButton(Qt::RightArrow, this);
    // The button area is split evenly; with an extent of 16 the area is 32 and each arrow is 16
    // wide.
    const int side = ButtonAreaWidth() / 2;
    left->setGeometry(0, 0, side, TabHeight());
    right->setGeometry(side, 0, side, TabHeight());
    connect(left, &QAbstractButton::clicked, this, &CFolderTabCtrl::ScrollLeft);
    connect(right, &QAbstractButton::clicked, this, &CFolderTabCtrl::ScrollRight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Runs last, since it needs both buttons to exist.
    UpdateButtons();
}

int CFolderTabCtrl::ButtonAreaWidth() const {
    return 2 * ScrollBarExtent();
}

int CFolderTabCtrl::TabHeight() const {
    return ScrollBarExtent();
}

void CFolderTabCtrl::RemoveAllTabs() {
    tabs.clear();
    selected = -1;
    firstShown = 0;
    LayoutTabsFrom(0);
}

void CFolderTabCtrl::AddTab(const QString& text) {
    tabs.push_back({text, 0, 0, {}});
    if (selected < 0) {
        selected = 0;
    }
    // Lays out only the new tab, continuing from its left neighbour; the first tab added becomes
    // selected.
    LayoutTabsFrom(tabs.size() - 1);
}

void CFolderTabCtrl::SetTabs(const QStringList& texts) {
    tabs.clear();
    tabs.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) {
        tabs.push_back({text, 0, 0, {}});
    }
    // Selection and scroll go back to the first tab, so callers that want to keep them must set
    // them again.
    selected = tabs.empty() ? -1 : 0;
    firstShown = 0;
    LayoutTabsFrom(0);
}

bool CFolderTabCtrl::ShowsTexts(const QStringList& texts) const {
    // The four-iterator form also requires equal counts, so a list with one extra name does not
    // match.
    return std::equal(tabs.begin(), tabs.end(), texts.begin(), texts.end(),
                      [](const Tab& tab, const QString& text) { return tab.text == text; });
}

QString CFolderTabCtrl::TabText(int index) const {
    return index >= 0 && index < TabCount() ? tabs[static_cast<std::size_t>(index)].text
                                             : QString();
}

void CFolderTabCtrl::SelectTab(int index) {
    if (index < 0 || index >= TabCount()) {
        return;
    }
    selected = index;
    update();
}

int CFolderTabCtrl::DesiredWidth() const {
    // Because tabs start at 0, the last tab's right edge is the whole strip's width.
    return ButtonAreaWidth() + (tabs.empty() ? 0 : tabs.back().right);
}

int CFolderTabCtrl::WidthToShow(const QStringList& texts) const {
    int lastTabEnd = 0;
    for (const QString& text : texts) {
        // Each tab after the first starts one slant before the previous one ends. For two texts of
        // width 50 this gives 42+42, and adding the slant back gives 92 plus the buttons.
        lastTabEnd += TabWidth(text) - kSlant;
    }
    return ButtonAreaWidth() + (texts.isEmpty() ? 0 : lastTabEnd + kSlant);
}

int CFolderTabCtrl::TabWidth(const QString& text) const {
    // Text width plus slant and margin on both sides; text 30 px wide gives 30 + 2*(8+2) = 50.
    return normalMetrics.horizontalAdvance(text) + 2 * (kSlant + kHorizontalMargin);
}

void CFolderTabCtrl::LayoutTabsFrom(std::size_t first) {
    const int bottom = TabHeight();
    // first == 0 or past the end starts at 0; otherwise it resumes one slant inside the previous
    // tab.
    int x = first == 0 || first > tabs.size() ? 0 : tabs[first - 1].right - kSlant;
    for (std::size_t index = first; index < tabs.size(); ++index) {
        Tab& tab = tabs[index];
        const int width = TabWidth(tab.text);
        tab.left = x;
        tab.right = x + width;
        // Top corners span the full width and bottom corners are inset by the slant, so each tab
        // narrows downward and only the tops overlap.
        tab.region = QPolygon({QPoint(x, 0), QPoint(x + kSlant, bottom),
                               QPoint(tab.right - kSlant - 1, bottom), QPoint(tab.right - 1, 0)});
        x = tab.right - kSlant;
    }
    UpdateButtons();
    updateGeometry();
    update();
}

int CFolderTabCtrl::ScrollOffset() const {
    const int firstLeft = tabs.empty() ? 0 : tabs[static_cast<std::size_t>(firstShown)].left;
    // Moves the first shown tab's left edge onto the buttons' right edge: with a left of 84 and a
    // 32 px button area, the offset is -52.
    return ButtonAreaWidth() - firstLeft;
}

std::pair<int, int> CFolderTabCtrl::ReachableTabs() const {
    const int offset = ScrollOffset();
    int end = firstShown;
    while (end < TabCount() && tabs[static_cast<std::size_t>(end)].left + offset < width()) {
        ++end;
    }
    // A half-open range that starts one tab early, because the previous tab's right slant reaches
    // into sight; it ends at the first tab whose left edge is past the widget.
    return {std::max(0, firstShown - 1), end};
}

QPolygon CFolderTabCtrl::TabOutline(int index) const {
    if (index < 0 || index >= TabCount()) {
        return {};
    }
    return tabs[static_cast<std::size_t>(index)].region.translated(ScrollOffset(), 0);
}

int CFolderTabCtrl::TabAt(QPoint point) const {
    // Points over the scroll buttons never hit a tab, even where a tab lies underneath.
    if (point.x() < ButtonAreaWidth()) {
        return -1;
    }
    const auto [first, end] = ReachableTabs();
    // In an overlap the lower index wins, as painting puts lower-index tabs over their right
    // neighbours.
    for (int i = first; i < end; ++i) {
        if (TabOutline(i).containsPoint(point, Qt::OddEvenFill)) {
            return i;
        }
    }
    return -1;
}

void CFolderTabCtrl::ScrollLeft() {
    if (firstShown > 0) {
        --firstShown;
        update();
    }
    UpdateButtons();
}

void CFolderTabCtrl::ScrollRight() {
    // Stops once the last tab is first, whatever the tabs' widths.
    if (firstShown < TabCount() - 1) {
        ++firstShown;
        update();
    }
    UpdateButtons();
}

void CFolderTabCtrl::SetFirstShownTab(int index) {
    // With no tabs this clamps to 0.
    firstShown = std::clamp(index, 0, std::max(0, TabCount() - 1));
    UpdateButtons();
    update();
}

void CFolderTabCtrl::UpdateButtons() {
    left->setEnabled(firstShown > 0);
    int restWidth = 0;
    if (!tabs.empty()) {
        // The width from the first shown tab's left edge to the strip's end; firstShown is always
        // a valid index while tabs exist.
        restWidth = tabs.back().right - tabs[static_cast<std::size_t>(firstShown)].left;
    }
    // With the last tab first there is nothing further to scroll to, even
    // when that tab is wider than the strip.
    right->setEnabled(firstShown < TabCount() - 1 && width() < ButtonAreaWidth() + restWidth);
}

QSize CFolderTabCtrl::sizeHint() const {
    return {DesiredWidth(), TabHeight()};
}

QSize CFolderTabCtrl::minimumSizeHint() const {
    // The strip can shrink to just its buttons.
    return {ButtonAreaWidth(), TabHeight()};
}

void CFolderTabCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Whether the right arrow can scroll depends on the width.
    UpdateButtons();
}

void CFolderTabCtrl::PaintTab(QPainter& painter, int index, bool isSelected) const {
    const QPolygon outline = TabOutline(index);
    const QPalette& colours = palette();
    painter.setPen(Qt::NoPen);
    painter.setBrush(isSelected ? colours.color(QPalette::Base) : colours.color(QPalette::Button));
    painter.drawPolygon(outline);
    painter.setFont(isSelected ? smallFont : normalFont);
    painter.setPen(colours.color(QPalette::WindowText));
    // The 10 px inset is the slant plus the horizontal margin, keeping text off the slanted sides.
    const QRect textArea = outline.boundingRect().adjusted(10, 1, -10, -1);
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextSingleLine,
                     tabs[static_cast<std::size_t>(index)].text);
    const QPoint topLeft = outline.point(0);
    const QPoint bottomLeft = outline.point(1);
    const QPoint bottomRight = outline.point(2);
    const QPoint topRight = outline.point(3);
    painter.setPen(Qt::black);
    painter.drawLine(topLeft, bottomLeft);
    painter.drawLine(bottomRight, topRight);
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(bottomLeft, bottomRight);
    if (!isSelected) {
        // An extra dark line inside the right edge shades unselected tabs.
        painter.drawLine(bottomRight - QPoint(1, 0), topRight - QPoint(1, 0));
    }
}

void CFolderTabCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // Clipping keeps scrolled tabs from painting under the buttons.
    painter.setClipRect(QRect(ButtonAreaWidth(), 0, width() - ButtonAreaWidth(), height()));
    // Tabs out of the strip's sight are not drawn at all; a design of
    // thousands of cards paints as fast as one of a few.
    const auto [first, end] = ReachableTabs();
    // Drawn from right to left so each tab overlaps its right neighbour; the selected tab is drawn
    // last, on top of all.
    for (int i = end - 1; i >= first; --i) {
        if (i != selected) {
            PaintTab(painter, i, false);
        }
    }
    painter.setPen(Qt::black);
    if (selected >= 0) {
        PaintTab(painter, selected, true);
        // The line along the top leaves the selected tab open toward the view.
        const QPolygon outline = TabOutline(selected);
        painter.setPen(Qt::black);
        // The top line runs on both sides of the selected tab but not across it, leaving that tab
        // open toward the view.
        painter.drawLine(ButtonAreaWidth(), 0, outline.point(0).x(), 0);
        painter.drawLine(outline.point(3).x(), 0, width(), 0);
    } else {
        painter.drawLine(ButtonAreaWidth(), 0, width(), 0);
    }
}

void CFolderTabCtrl::mousePressEvent(QMouseEvent* event) {
    const int index = TabAt(event->position().toPoint());
    if ((event->button() == Qt::LeftButton || event->button() == Qt::RightButton) && index >= 0 &&
        index != selected) {
        selected = index;
        update();
        Q_EMIT TabSelected(index);
    }
    if (event->button() == Qt::RightButton) {
        // Emitted for every right click, even off the tabs, and after any selection so the menu
        // acts on the newly selected card.
        Q_EMIT MenuRequested(event->globalPosition().toPoint());
    }
}
