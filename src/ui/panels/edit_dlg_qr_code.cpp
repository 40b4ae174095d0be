/*
 * Edits a QR code through the panel host. The constructor builds the controls and wires each user
 * action to Change. Change applies one edit to the object that Code() finds, records undo,
 * rebuilds the symbol, and refreshes the enabling and the capacity message. FillControls copies
 * the code's state into the controls with the updating flag set, so Change ignores the signals
 * that this programmatic setting raises. The typing flag is cleared by FillControls and by every
 * non-typed change, which lets a run of keystrokes in the text share one undo step.
 */
#include "ui/panels/edit_dlg_qr_code.h"

#include "model/document/card_document.h"
#include "objects/kinds/draw_qr_code.h"
#include "ui/colour_picker/gt_color_dialog_dlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CEditDlgQrCode::CEditDlgQrCode(CEditToolbar& panelHost) : CEditDlg(panelHost) {
    modeBox = new QComboBox(this);
    modeBox->setObjectName(QStringLiteral("qrMode"));
    // In the order of QrMode.
    modeBox->addItems(
        {QStringLiteral("名片信息 (vCard)"), QStringLiteral("网址或文字"), QStringLiteral("字段")});
    textEdit = new QLineEdit(this);
    textEdit->setObjectName(QStringLiteral("qrText"));
    fieldBox = new QComboBox(this);
    fieldBox->setObjectName(QStringLiteral("qrField"));
    fieldBox->setEditable(true);
    levelBox = new QComboBox(this);
    levelBox->setObjectName(QStringLiteral("qrLevel"));
    // In the order of QrLevel.
    levelBox->addItems({QStringLiteral("低 L (7%)"), QStringLiteral("中 M (15%)"),
                        QStringLiteral("较高 Q (25%)"), QStringLiteral("高 H (30%)")});
    colourButton = new QPushButton(QStringLiteral("颜色"), this);
    colourButton->setObjectName(QStringLiteral("qrColour"));
    message = new QLabel(this);
    message->setObjectName(QStringLiteral("qrMessage"));
    message->setWordWrap(true);
    message->setStyleSheet(QStringLiteral("color: red"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("内容"), modeBox);
    form->addRow(QStringLiteral("文字"), textEdit);
    form->addRow(QStringLiteral("字段"), fieldBox);
    form->addRow(QStringLiteral("纠错级别"), levelBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(colourButton);
    layout->addWidget(message);
    setMinimumWidth(260);

    // activated fires only on a user choice, and the entry index is cast straight to QrMode.
    connect(modeBox, &QComboBox::activated, this, [this](int entry) {
        // Read before Change runs, because this is the field the box shows when the code itself
        // has none.
        const QString shownField = fieldBox->currentText();
        Change([entry, &shownField](CDrawQrCode& code) {
            code.mode = static_cast<QrMode>(entry);
            // The field the box offers is the one taken.
            if (code.mode == QrMode::Field && code.field.isEmpty()) {
                code.field = shownField;
            }
        });
    });
    // Typed changes pass true. Typing "a" then "b" makes one undo level, while choosing a level in
    // between makes the next keystroke start a new one.
    connect(textEdit, &QLineEdit::textEdited, this, [this](const QString& typed) {
        Change([&typed](CDrawQrCode& code) { code.text = typed; }, true);
    });
    connect(fieldBox, &QComboBox::currentTextChanged, this, [this](const QString& chosen) {
        Change([&chosen](CDrawQrCode& code) { code.field = chosen; });
    });
    connect(levelBox, &QComboBox::activated, this, [this](int entry) {
        Change([entry](CDrawQrCode& code) { code.level = static_cast<QrLevel>(entry); });
    });
    // The colour is chosen on copies, so the code changes only through Change, as one undo step,
    // and only when ChooseColour returns true.
    connect(colourButton, &QPushButton::clicked, this, [this] {
        CDrawQrCode* code = Code();
        if (code == nullptr) {
            return;
        }
        ScreenColour shown = code->displayColour;
        CmykColour inks = code->colour;
        if (ChooseColour(shown, inks, window())) {
            Change([inks](CDrawQrCode& chosen) { chosen.SetColour(inks); });
        }
    });
}

CDrawQrCode* CEditDlgQrCode::Code() const {
    // Null when no object is open or the open object is not a QR code; every method here then does
    // nothing.
    return dynamic_cast<CDrawQrCode*>(object);
}

void CEditDlgQrCode::FillControls() {
    const CDrawQrCode* code = Code();
    if (code == nullptr || card == nullptr) {
        return;
    }
    updating = true;
    modeBox->setCurrentIndex(static_cast<int>(code->mode));
    textEdit->setText(code->text);
    fieldBox->clear();
    // The field list is rebuilt on each fill from the card's current field names.
    fieldBox->addItems(CardFieldNames(*card));
    // A code without a field offers the card's first one.
    fieldBox->setCurrentText(code->field.isEmpty() && fieldBox->count() > 0 ? fieldBox->itemText(0)
                                                                            : code->field);
    levelBox->setCurrentIndex(static_cast<int>(code->level));
    updating = false;
    typing = false;
    EnableForMode();
    ShowMessage();
}

void CEditDlgQrCode::Change(const std::function<void(CDrawQrCode&)>& change, bool typed) {
    CDrawQrCode* code = Code();
    if (updating || code == nullptr || card == nullptr) {
        return;
    }
    // Only a code already on the card is recorded for undo. A typed change right after another
    // typed change joins that change's undo level.
    if (card->Contains(code) && !(typed && typing)) {
        card->StartUndoLevel();
        card->RecordChange(code);
    }
    typing = typed;
    // The area is erased before and after the change, since the rebuilt symbol may cover a
    // different area than the old one.
    code->Invalidate(RepaintErase::kErase);
    change(*code);
    code->Rebuild();
    code->Invalidate(RepaintErase::kErase);
    EnableForMode();
    ShowMessage();
}

void CEditDlgQrCode::EnableForMode() {
    // Follows the mode box rather than the code; Change and FillControls keep the two in step.
    const int mode = modeBox->currentIndex();
    textEdit->setEnabled(mode == static_cast<int>(QrMode::Text));
    fieldBox->setEnabled(mode == static_cast<int>(QrMode::Field));
}

void CEditDlgQrCode::ShowMessage() {
    const CDrawQrCode* code = Code();
    message->setText(code != nullptr ? code->CapacityMessage() : QString());
    // An empty message hides the label, so it takes no room.
    message->setVisible(!message->text().isEmpty());
}
