#pragma once

#include <QDialog>

// Dialog 100: the program's name and its version text.
class CAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit CAboutBox(QWidget* parent = nullptr);
};
