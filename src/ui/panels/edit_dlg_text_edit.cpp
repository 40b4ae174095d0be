/*
 * The text panel builds its controls once, fills them from the open text in FillControls, and
 * writes every user edit back through Apply. Apply writes the text's own fields directly and
 * builds a font from the card's font for the text. It publishes that font as the current font for
 * the text's kind, makes the text take the current defaults, and refreshes whatever depends on
 * fields. The updating flag, set while FillControls runs, keeps the controls' signals from
 * reaching Apply. TextPanelEnvironment answers whether template edit mode is on, which field names
 * to offer, and which information fills an empty text.
 */
#include "ui/panels/edit_dlg_text_edit.h"

#include "base/services/leading_number.h"
#include "model/document/card_document.h"
#include "model/document/field_dependents.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_text.h"
#include "objects/kinds/style_defaults.h"
#include "objects/kinds/text_geometry.h"
#include "ui/colour_picker/gt_color_dialog_dlg.h"
#include "ui/panels/choose_font_for.h"
#include "ui/panels/font_preview_combo.h"
#include "ui/panels/panel_units.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Point sizes offered in the size box; FillControls appends any other size a text uses.
constexpr const char* kSizes[] = {"6",  "7",  "8",  "9",  "10", "11", "12",
                                  "14", "16", "18", "24", "36", "48", "72"};
// Height passed to the font list for its face previews.
constexpr int kPreviewHeight = 16;

} // namespace

CEditDlgTextEdit::CEditDlgTextEdit(CEditToolbar& panelHost, TextPanelEnvironment textEnvironment)
    : CEditDlg(panelHost), environment(std::move(textEnvironment)) {
    BuildControls();
    fontList->SetFontHeight(kPreviewHeight, false);
    fontList->SetPreviewStyle(0, true);
}

void CEditDlgTextEdit::BuildControls() {
    caption = new QLabel(QStringLiteral("文字"), this);
    caption->setObjectName(QStringLiteral("textCaption"));
    textEdit = new QLineEdit(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setMinimumWidth(160);
    fontButton = new QPushButton(QStringLiteral("字体"), this);
    fontButton->setObjectName(QStringLiteral("fontButton"));
    colourButton = new QPushButton(QStringLiteral("颜色"), this);
    colourButton->setObjectName(QStringLiteral("textColourButton"));
    spacingEdit = new QLineEdit(this);
    spacingEdit->setObjectName(QStringLiteral("letterSpacingEdit"));
    spacingEdit->setFixedWidth(60);
    fieldNameBox = new QComboBox(this);
    fieldNameBox->setObjectName(QStringLiteral("fieldNameBox"));
    fieldNameBox->setEditable(true);
    // NoInsert keeps typed names and sizes out of the lists; the typed text is read back through
    // currentText.
    fieldNameBox->setInsertPolicy(QComboBox::NoInsert);
    fontList = new CFontPreviewCombo(this);
    fontList->setObjectName(QStringLiteral("fontList"));
    sizeBox = new QComboBox(this);
    sizeBox->setObjectName(QStringLiteral("fontSizeBox"));
    sizeBox->setEditable(true);
    sizeBox->setInsertPolicy(QComboBox::NoInsert);
    for (const char* size : kSizes) {
        sizeBox->addItem(QString::fromLatin1(size));
    }
    sizeBox->setFixedWidth(64);

    auto* directions = new QButtonGroup(this);
    auto* directionRow = new QHBoxLayout;
    // Each id serves as button group id, map key and object name suffix, for example "radio230"
    // for the right-hand direction.
    for (const auto& [id, text] : {std::pair{kRadioRight, "右"}, std::pair{kRadioUp, "上"},
                                   std::pair{kRadioStacked, "竖"}}) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), this);
        radio->setObjectName(QStringLiteral("radio%1").arg(id));
        directions->addButton(radio, id);
        directionRow->addWidget(radio);
        radios.insert(id, radio);
        // A click applies the whole panel, not only the direction.
        connect(radio, &QRadioButton::clicked, this, [this] { Apply(true); });
    }
    directionRow->addStretch(1);

    auto* faceRow = new QHBoxLayout;
    faceRow->addWidget(fontList, 1);
    faceRow->addWidget(sizeBox);
    auto* styleRow = new QHBoxLayout;
    styleRow->addStretch(1);
    for (const auto& [id, text] : {std::pair{kCheckEmbed, "存"}, std::pair{kCheckBold, "B"},
                                   std::pair{kCheckItalic, "I"}, std::pair{kCheckUnderline, "&U"}}) {
        auto* check = new QToolButton(this);
        check->setText(QString::fromUtf8(text));
        check->setObjectName(QStringLiteral("check%1").arg(id));
        check->setCheckable(true);
        check->setAutoRaise(false);
        check->setFixedWidth(28);
        styleRow->addWidget(check);
        checks.insert(id, check);
        connect(check, &QToolButton::clicked, this, [this] { Apply(true); });
    }
    // Each style button's label is drawn in the style it toggles.
    QFont bold = checks.value(kCheckBold)->font();
    bold.setBold(true);
    checks.value(kCheckBold)->setFont(bold);
    QFont italic = checks.value(kCheckItalic)->font();
    italic.setItalic(true);
    checks.value(kCheckItalic)->setFont(italic);
    QFont underline = checks.value(kCheckUnderline)->font();
    underline.setUnderline(true);
    checks.value(kCheckUnderline)->setFont(underline);

    auto* grid = new QGridLayout(this);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(textEdit, 0, 1, 1, 3);
    grid->addLayout(directionRow, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("间距"), this), 1, 2, Qt::AlignRight);
    grid->addWidget(spacingEdit, 1, 3);
    grid->addWidget(fieldNameBox, 2, 1);
    grid->addWidget(fontButton, 2, 2);
    grid->addWidget(colourButton, 2, 3);
    grid->addLayout(faceRow, 3, 0, 1, 4);
    grid->addLayout(styleRow, 4, 0, 1, 4);
    grid->setColumnStretch(1, 1);

    connect(textEdit, &QLineEdit::textEdited, this, [this] { Apply(true); });
    connect(spacingEdit, &QLineEdit::textEdited, this, [this] { Apply(true); });
    connect(fieldNameBox, &QComboBox::activated, this, [this] { Apply(true); });
    // The editable box's line edit reports typing, which activated does not.
    connect(fieldNameBox->lineEdit(), &QLineEdit::textEdited, this, [this] { Apply(true); });
    connect(fontList, &QComboBox::activated, this, [this] { Apply(true); });
    connect(sizeBox, &QComboBox::activated, this, [this] { Apply(true); });
    // Typing a size applies the typed text, while choosing from the list applies the chosen entry.
    connect(sizeBox->lineEdit(), &QLineEdit::textEdited, this, [this] { Apply(false); });
    connect(fontButton, &QPushButton::clicked, this, &CEditDlgTextEdit::ChooseFont);
    connect(colourButton, &QPushButton::clicked, this, &CEditDlgTextEdit::ChooseTextColour);
}

CDrawText* CEditDlgTextEdit::Text() const {
    return dynamic_cast<CDrawText*>(object);
}

void CEditDlgTextEdit::FillControls() {
    CDrawText* text = Text();
    if (text == nullptr) {
        return;
    }
    updating = true;
    QStringList embedded;
    // Faces embedded in the card are listed even when they are not installed.
    card->options.FontResourceNames(embedded);
    for (const QString& face : embedded) {
        if (fontList->FindFace(face) < 0) {
            fontList->AddFace(face, CFontPreviewCombo::kTrueTypeBit);
        }
    }
    textEdit->setText(text->text);
    spacingEdit->setText(QString::asprintf("%.1f", text->spacing));

    // An empty function counts as mode off.
    const bool templateMode = environment.templateEditMode && environment.templateEditMode();
    fieldNameBox->clear();
    fieldNameBox->setVisible(templateMode);
    if (templateMode) {
        if (environment.fieldNames) {
            fieldNameBox->addItems(environment.fieldNames());
        }
        const int named = fieldNameBox->findText(text->Name(), Qt::MatchExactly);
        // With no exact match the index is -1, so the name is shown as edit text instead.
        fieldNameBox->setCurrentIndex(named);
        if (named < 0) {
            fieldNameBox->setEditText(text->Name());
        }
    }
    // Bus names get their own caption.
    caption->setText(text->KindCode() == kKindBusName ? QStringLiteral("总线标签名")
                                                      : QStringLiteral("文字"));
    // Any direction other than right or stacked shows as up.
    const int checkedDirection = text->direction == kTextRight     ? kRadioRight
                                 : text->direction == kTextStacked ? kRadioStacked
                                                                   : kRadioUp;
    radios.value(checkedDirection)->setChecked(true);

    // An entry of a face that is not installed belongs to one text only.
    for (int entry = fontList->count() - 1; entry >= 0; --entry) {
        if (fontList->itemText(entry) != fontList->FaceAt(entry)) {
            fontList->removeItem(entry);
        }
    }
    fontList->setCurrentIndex(0);
    const LOGFONTW& font = card->options.fonts.Get(text->fontIndex).font;
    const QString face = FaceNameOf(font);
    int faceEntry = fontList->FindFace(face);
    // A face not in the list gets an entry for this fill only; the loop above removes it on the
    // next fill.
    if (faceEntry < 0) {
        faceEntry = fontList->InsertUnlistedFace(face);
    }
    fontList->setCurrentIndex(faceEntry);

    const QString size = SizeTextFromHeight(font.lfHeight);
    int sizeEntry = sizeBox->findText(size, Qt::MatchExactly);
    // A size outside kSizes, for example "13", is appended so the box can select it.
    if (sizeEntry < 0) {
        sizeBox->addItem(size);
        sizeEntry = sizeBox->count() - 1;
    }
    sizeBox->setCurrentIndex(sizeEntry);

    // Any weight above 400 shows as bold, and Apply then writes 700, so a weight of 600 becomes
    // 700 on the next change.
    checks.value(kCheckBold)->setChecked(font.lfWeight > 400);
    checks.value(kCheckItalic)->setChecked(font.lfItalic != 0);
    checks.value(kCheckUnderline)->setChecked(font.lfUnderline != 0);
    // A negative resource index means the font is not embedded.
    checks.value(kCheckEmbed)->setChecked(text->fontResource >= 0);
    updating = false;
}

void CEditDlgTextEdit::Apply(bool sizeFromList) {
    CDrawText* text = Text();
    if (updating || text == nullptr || card == nullptr) {
        return;
    }
    // Erases the text's old area before its content and font change.
    text->Invalidate(RepaintErase::kErase);
    text->text = textEdit->text();
    // LeadingReal takes the number that the typed text begins with.
    text->spacing = LeadingReal(spacingEdit->text());
    text->direction = radios.value(kRadioRight)->isChecked() ? kTextRight
                      : radios.value(kRadioUp)->isChecked()  ? kTextUp
                                                             : kTextStacked;
    if (environment.templateEditMode && environment.templateEditMode()) {
        // The selected entry's text, or what was typed when none is.
        const QString name = fieldNameBox->currentText();
        text->SetName(name);
        // In template mode, an empty text takes the information stored under its field name when
        // the environment knows a value for it.
        if (text->text.isEmpty() && !name.isEmpty() && environment.information) {
            if (const std::optional<QString> value = environment.information(name)) {
                text->text = *value;
            }
        }
    }
    // Starts from the text's current font so that settings the panel has no control for carry
    // over.
    LOGFONTW font = card->options.fonts.Get(text->fontIndex).font;
    // From the list, the selected entry counts; when typed, the edit text counts even if it
    // matches no entry.
    const QString size = sizeFromList ? (sizeBox->currentIndex() >= 0
                                             ? sizeBox->itemText(sizeBox->currentIndex())
                                             : QString())
                                      : sizeBox->currentText();
    font.lfHeight = HeightFromSizeText(size);
    font.lfWidth = 0;
    font.lfCharSet = 1;
    if (fontList->currentIndex() >= 0) {
        // FaceAt gives the face itself, which may differ from the entry's shown text.
        SetFaceName(font, fontList->FaceAt(fontList->currentIndex()));
    }
    font.lfWeight = checks.value(kCheckBold)->isChecked() ? 700 : 400;
    font.lfItalic = checks.value(kCheckItalic)->isChecked() ? 1 : 0;
    font.lfUnderline = checks.value(kCheckUnderline)->isChecked() ? 1 : 0;
    // A checked embed box adds the face as a font resource of the card and stores its index;
    // unchecked stores -1.
    text->fontResource =
        checks.value(kCheckEmbed)->isChecked()
            ? static_cast<std::int16_t>(card->options.AddFontResource(FaceNameOf(font), -1))
            : std::int16_t{-1};
    // AddFont gives the font's index in the card's table. That index is published as the current
    // font for the text's kind, so TakeCurrentDefaults gives it to this text.
    PublishFont(card, text->KindCode(), static_cast<std::uint16_t>(card->options.AddFont(font, -1)));
    text->TakeCurrentDefaults();
    // Field dependents are refreshed because the text's name or content may have changed.
    RefreshFieldDependents(*card);
}

void CEditDlgTextEdit::ChooseFont() {
    CDrawText* text = Text();
    if (text == nullptr || card == nullptr) {
        return;
    }
    const ObjectKind kind = text->KindCode();
    const int current = CurrentFontFor(card, kind);
    const int chosen = ChooseFontFor(*card, current, window());
    // The dialog's font is published only when it differs from the current one; the text takes the
    // defaults in either case.
    if (chosen != current) {
        PublishFont(card, kind, static_cast<std::uint16_t>(chosen));
    }
    text->TakeCurrentDefaults();
    // The face and size boxes show the font the text now has.
    FillControls();
}

void CEditDlgTextEdit::ChooseTextColour() {
    CDrawText* text = Text();
    // When ChooseColour reports a choice, the text takes the current defaults, as after a font
    // change.
    if (text != nullptr && ChooseColour(text->displayColour, text->colour, window())) {
        text->TakeCurrentDefaults();
    }
}
