#pragma once

#include <QDialog>

// The program's name and its version text, in a dialog.
class CAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit CAboutBox(QWidget* parent = nullptr);
};
