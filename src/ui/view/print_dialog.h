#pragma once

#include <QPageRanges>
#include <QPrintDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// The print dialog with the program's own options on a tab of their own
// ("具体的"): black and white, the scale in percent or the scale at which
// one card page fits on one sheet, and whether the current card or all
// cards are printed. The copies and the range of sheets are the platform
// dialog's own fields. The black-and-white choice is kept in the settings
// as soon as it is clicked, the scale when the dialog is confirmed.
class CSpecialPrintDlg : public QPrintDialog {
    Q_OBJECT
public:
    enum WhichCards { kCurrentCard = 0, kAllCards = 1 };

    // pageWidth and pageHeight: the current card's page in design units.
    CSpecialPrintDlg(QPrinter* printer, double pageWidth, double pageHeight,
                     QWidget* parent = nullptr);

    bool blackAndWhite = false;
    double scale = 100.0;
    // On the printer and paper as the dialog opens; after OK, on those chosen.
    double fitScale = 100.0;
    int copies = 1;
    int whichCards = kCurrentCard;
    // After OK: the chosen sheets, numbered from 1 over the whole job; empty
    // for all of them.
    QPageRanges sheets;

    QWidget* OptionsTab() const { return options; }
    QCheckBox* BlackAndWhiteBox() const { return blackAndWhiteBox; }
    QLineEdit* ScaleEdit() const { return scaleEdit; }
    QCheckBox* FitBox() const { return fitBox; }
    QRadioButton* CurrentCardButton() const { return currentCardButton; }
    QRadioButton* AllCardsButton() const { return allCardsButton; }

    // Checks the radio button of which (the current card when the dialog is
    // made).
    void SetWhichCards(int which);

    // A scale as the dialog shows it.
    static QString FormatScale(double percent);

public Q_SLOTS:
    void accept() override;

private:
    void OnFitToggled(bool checked);
    double FitScaleOnPrinter() const;

    double pageWidth;
    double pageHeight;

    QWidget* options;
    QCheckBox* blackAndWhiteBox;
    QLineEdit* scaleEdit;
    QCheckBox* fitBox;
    QRadioButton* currentCardButton;
    QRadioButton* allCardsButton;
};
