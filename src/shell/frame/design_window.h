#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class COrvikMultiDoc;

// A design window inside the main frame's MDI area: it owns one design and
// shows its active card's page fitted to the window. The interactive design
// view with tools, tabs and rulers takes this place once it exists.
class DesignWindow : public QWidget {
    Q_OBJECT
public:
    DesignWindow(std::unique_ptr<COrvikMultiDoc> design, QString title, QWidget* parent = nullptr);
    ~DesignWindow() override;

    COrvikMultiDoc& Design() const { return *design; }
    const QString& Title() const { return title; }
    void SetTitle(const QString& newTitle);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<COrvikMultiDoc> design;
    QString title;
};
