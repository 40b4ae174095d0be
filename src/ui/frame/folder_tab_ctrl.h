#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPolygon>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>
#include <vector>

class CFolderButton;

// The strip of card tabs under a design view: slanted tabs that overlap by
// their slant, the selected one drawn on top, and two scroll buttons at its
// left end that move the first shown tab.
class CFolderTabCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CFolderTabCtrl(QWidget* parent);

    void RemoveAllTabs();
    void AddTab(const QString& text);
    // Replaces all tabs by one tab per text, laid out in one pass; the first
    // tab is selected and shown first.
    void SetTabs(const QStringList& texts);
    // Whether the tabs are exactly these texts, in this order.
    bool ShowsTexts(const QStringList& texts) const;
    int TabCount() const { return static_cast<int>(tabs.size()); }
    QString TabText(int index) const;
    // Selects the tab without notifying; out-of-range indexes are ignored.
    void SelectTab(int index);
    int SelectedTab() const { return selected; }
    int FirstShownTab() const { return firstShown; }
    // The button area plus the right edge of the last tab.
    int DesiredWidth() const;
    // The width that shows tabs with these texts side by side, buttons
    // included.
    int WidthToShow(const QStringList& texts) const;
    // The tab under point (in the strip's coordinates); -1 for none.
    int TabAt(QPoint point) const;
    // The outline of tab index in the strip's coordinates as shown now.
    QPolygon TabOutline(int index) const;

    CFolderButton* LeftButton() const { return left; }
    CFolderButton* RightButton() const { return right; }
    // Commands 1 and 2 of the scroll buttons.
    void ScrollLeft();
    void ScrollRight();
    // Shows the tabs from index on (clamped to the tabs there are).
    void SetFirstShownTab(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The user selected tab index.
    void TabSelected(int index);
    // The right button went down over the strip, at globalPosition.
    void MenuRequested(QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Tab {
        QString text;
        int left = 0;
        int right = 0;
        QPolygon region;
    };

    int ButtonAreaWidth() const;
    int TabHeight() const;
    int TabWidth(const QString& text) const;
    int ScrollOffset() const;
    // The tabs that can be seen or hit, first to last (end excluded): the one
    // before the first shown tab reaches into the strip by its slant.
    std::pair<int, int> ReachableTabs() const;
    // Lays out the tabs from index first on; the ones before keep their place.
    void LayoutTabsFrom(std::size_t first);
    void UpdateButtons();
    void PaintTab(QPainter& painter, int index, bool isSelected) const;

    std::vector<Tab> tabs;
    int selected = -1;
    int firstShown = 0;
    QFont normalFont;
    QFont smallFont;
    QFontMetrics normalMetrics;
    CFolderButton* left = nullptr;
    CFolderButton* right = nullptr;
};
