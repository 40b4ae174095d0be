#pragma once

#include <QDialog>
#include <QWidget>

class QTabWidget;

// A page of a property sheet: it fills itself when made and writes its
// values back when the sheet is confirmed.
class CPropertyPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void OnOK() = 0;
};

// A dialog of pages under tabs with "确定" and "取消"; OK lets every page
// write its values in page order.
class CPropertySheet : public QDialog {
    Q_OBJECT
public:
    CPropertySheet(const QString& caption, QWidget* parent);

    void AddPage(CPropertyPage* page, const QString& title);
    QTabWidget* Tabs() const { return tabs; }

    void accept() override;

private:
    QTabWidget* tabs;
};

// The OK and Cancel buttons every dialog of the program ends with.
class QDialogButtonBox;
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog);
