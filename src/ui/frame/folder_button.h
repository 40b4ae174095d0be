#pragma once

#include <QToolButton>

// A scroll button of the card tab strip: a press sends its command once on
// release; held down it sends it again after 500 ms and then every 150 ms
// until it is released or disabled.
class CFolderButton : public QToolButton {
    Q_OBJECT
public:
    CFolderButton(Qt::ArrowType direction, QWidget* parent);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
