#pragma once

#include <QToolBar>

#include <functional>

class COrvikDoc;
class COrvikView;
class QComboBox;
class QLineEdit;
class QToolButton;

// The position and size bar: X, Y, width and height of the sole selected
// object in millimetres, kept up to date while the user is not typing;
// Enter gives every selected object the typed position and size ("L" keeps
// the proportions of each, following the box that has the focus); and the
// zoom box of the active view. Each control is a bar item of its own, so
// that a narrow window folds them into the bar's extension.
class CDlgSetPos : public QToolBar {
    Q_OBJECT
public:
    using ActiveView = std::function<COrvikView*()>;
    explicit CDlgSetPos(ActiveView activeView, QWidget* parent = nullptr);

    // The idle update: each box shows the sole selected object's value
    // unless the user is typing. The boxes keep their text while nothing or
    // several are selected, but not into another card: there they start
    // empty.
    void UpdateBoxes();
    // Applies the four boxes to the selected objects of the active card.
    void Apply();
    // The view's zoom as "%d%%".
    void ShowZoomText(const QString& text);
    bool Editing() const { return editing; }

    QLineEdit* XBox() const { return xBox; }
    QLineEdit* YBox() const { return yBox; }
    QLineEdit* WidthBox() const { return widthBox; }
    QLineEdit* HeightBox() const { return heightBox; }
    QToolButton* AspectLock() const { return aspectLock; }
    QComboBox* ZoomBox() const { return zoomBox; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ZoomChosen(int entry);
    // A zoom typed into the zoom box and confirmed with Enter; one outside
    // what the view shows is refused with a message that gives the range.
    void ZoomTyped();

    ActiveView activeView;
    // The card the boxes were last brought up to date for, compared only.
    const COrvikDoc* shownCard = nullptr;
    bool editing = false;
    QLineEdit* xBox = nullptr;
    QLineEdit* yBox = nullptr;
    QLineEdit* widthBox = nullptr;
    QLineEdit* heightBox = nullptr;
    QToolButton* aspectLock = nullptr;
    QComboBox* zoomBox = nullptr;
};
