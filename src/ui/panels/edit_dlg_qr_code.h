#pragma once

#include "ui/panels/edit_dlg.h"

#include <functional>

class CDrawQrCode;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The QR code panel: what the code carries (the card's contact card, fixed
// text, or one field), the text or the field, the error correction level
// and the colour, with the message of a content that does not fit. Every
// change applies at once as one undo step of a placed code (a run of typing
// in the text is one step) and rebuilds the symbol.
class CEditDlgQrCode : public CEditDlg {
    Q_OBJECT
public:
    explicit CEditDlgQrCode(CEditToolbar& host);

    QComboBox* ModeBox() const { return modeBox; }
    QLineEdit* TextEdit() const { return textEdit; }
    QComboBox* FieldBox() const { return fieldBox; }
    QComboBox* LevelBox() const { return levelBox; }
    QPushButton* ColourButton() const { return colourButton; }
    QLabel* Message() const { return message; }

protected:
    void FillControls() override;

private:
    CDrawQrCode* Code() const;
    // Applies change to the code, recorded for undo when the code lies on
    // the card, and shows the outcome. Typing after typing joins its step.
    void Change(const std::function<void(CDrawQrCode&)>& change, bool typed = false);
    void EnableForMode();
    void ShowMessage();

    bool updating = false;
    bool typing = false; // the last change was typed into the text
    QComboBox* modeBox = nullptr;
    QLineEdit* textEdit = nullptr;
    QComboBox* fieldBox = nullptr;
    QComboBox* levelBox = nullptr;
    QPushButton* colourButton = nullptr;
    QLabel* message = nullptr;
};
