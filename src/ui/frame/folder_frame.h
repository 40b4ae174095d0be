#pragma once

#include <QWidget>

class CFolderTabCtrl;
class CSizerBar;
class QScrollBar;

// The client area of a design window: the view with its vertical scroll bar
// on the first row; the card tabs, the sizer bar, the horizontal scroll bar
// and the size box on the second. The tab strip keeps the width it had at
// creation until the sizer bar changes it; the horizontal scroll bar never
// gets narrower than eight vertical scroll bar widths.
class CFolderFrame : public QWidget {
    Q_OBJECT
public:
    CFolderFrame(QWidget* framedView, QWidget* parent);

    QWidget* View() const { return view; }
    CFolderTabCtrl* Tabs() const { return tabs; }
    CSizerBar* Sizer() const { return sizer; }
    QScrollBar* HorizontalScrollBar() const { return horizontal; }
    QScrollBar* VerticalScrollBar() const { return vertical; }
    int TabLayoutWidth() const { return tabLayoutWidth; }
    // Widens the tab strip by dx (narrows it for a negative dx) within the
    // room the view's row leaves.
    void MoveSizer(int dx);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    QWidget* view;
    CFolderTabCtrl* tabs;
    CSizerBar* sizer;
    QScrollBar* horizontal;
    QScrollBar* vertical;
    QWidget* sizeBox;
    int tabLayoutWidth = 0;
};
