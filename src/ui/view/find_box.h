#pragma once

#include <QDialog>
#include <QListWidget>

class QLineEdit;

// The find dialog: one line for the text to look for, "查找" and "取消".
// It starts empty every time and takes at most 63 characters.
class CDlgFindBox : public QDialog {
    Q_OBJECT
public:
    explicit CDlgFindBox(QWidget* parent = nullptr);

    QString Text() const;
    QLineEdit* TextEdit() const { return edit; }

private:
    QLineEdit* edit;
};

// The list of find's hits, one line each, beside the design window.
class FindResultsList : public QListWidget {
    Q_OBJECT
public:
    explicit FindResultsList(QWidget* parent = nullptr);
};
