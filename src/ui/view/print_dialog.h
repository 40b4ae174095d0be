#pragma once

#include <QPrintDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// The print dialog with the program's own options on a tab of their own
// ("具体的"): black and white, the scale in percent or the scale at which
// one card page fits on one sheet, the number of copies, and whether the
// current card or all cards are printed. The black-and-white choice is kept
// in the settings as soon as it is clicked, the scale when the dialog is
// confirmed.
class CSpecialPrintDlg : public QPrintDialog {
    Q_OBJECT
public:
    enum WhichCards { kCurrentCard = 0, kAllCards = 1 };

    CSpecialPrintDlg(QPrinter* printer, double fitScale, QWidget* parent = nullptr);

    bool blackAndWhite = false;
    double scale = 100.0;
    double fitScale = 100.0;
    int copies = 1;
    int whichCards = kCurrentCard;

    QWidget* OptionsTab() const { return options; }
    QCheckBox* BlackAndWhiteBox() const { return blackAndWhiteBox; }
    QLineEdit* ScaleEdit() const { return scaleEdit; }
    QCheckBox* FitBox() const { return fitBox; }
    QSpinBox* CopiesEdit() const { return copiesEdit; }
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

    QWidget* options;
    QCheckBox* blackAndWhiteBox;
    QLineEdit* scaleEdit;
    QCheckBox* fitBox;
    QSpinBox* copiesEdit;
    QRadioButton* currentCardButton;
    QRadioButton* allCardsButton;
};
