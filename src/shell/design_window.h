#pragma once

#include <QWidget>

// A design window inside the main frame's MDI area. For now it shows an empty
// page; the design view takes its place once it exists.
class DesignWindow : public QWidget {
    Q_OBJECT
public:
    explicit DesignWindow(QString title, QWidget* parent = nullptr);

    const QString& Title() const { return title; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title;
};
