#pragma once

#include <QDialog>
#include <QMap>
#include <QSize>

class QLineEdit;
class QPushButton;
class QRadioButton;

// The page size "页面设置": width and height in millimetres, the five card
// sizes, the orientation, and the page of a printer. Radios and edits follow
// each other: the edits check the orientation and the size that they match,
// and a size or orientation radio fills the edits.
class CDlgPageSizeBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLandscape = 240;
    static constexpr int kPortrait = 241;
    static constexpr int kFirstSize = 235;
    static constexpr int kPrinterSize = 239;

    // The page in design units (1/5 mm); the printer's page, in millimetres,
    // when the program has a default printer.
    CDlgPageSizeBox(QSize page, const QSizeF& printerPage, QWidget* parent = nullptr);

    // The confirmed page in design units.
    QSize Page() const { return page; }
    // The size entry of a radio (235 to 239), in millimetres, width first.
    QSize Entry(int id) const { return entries.value(id); }

    QRadioButton* Radio(int id) const { return radios.value(id); }
    QLineEdit* WidthEdit() const { return widthEdit; }
    QLineEdit* HeightEdit() const { return heightEdit; }
    QPushButton* PrinterButton() const { return printerButton; }

    void accept() override;

private:
    void SetPrinterEntry(const QSizeF& millimetres);
    void EditsChanged();
    void SizeChosen(int id);
    void OrientationChosen(int id);
    void ChoosePrinter();

    QSize page;
    QMap<int, QSize> entries;
    QMap<int, QRadioButton*> radios;
    QLineEdit* widthEdit = nullptr;
    QLineEdit* heightEdit = nullptr;
    QPushButton* printerButton = nullptr;
    bool edited = false;
    bool printerChosen = false;
};

// The default printer's page in millimetres; empty without one.
QSizeF DefaultPrinterPage();
