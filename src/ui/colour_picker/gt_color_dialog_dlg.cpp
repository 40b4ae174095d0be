/*
 * Builds and runs the colour picker: a field, its slider, a swatch and one edit per component in
 * five notations, all showing one colour. The field is the hub. The user's picks in it, slider
 * moves through SetSliderValue and typed values through SetColour all end in its ColourChanged
 * signal. That signal runs OnFieldColour, which repaints the swatch, hands the slider the field's
 * mode and positions, and rewrites the edits through ShowColour. The whole chain runs inside the
 * emitting call, so the group guards set around it decide which edits, and whether the CMYK bytes,
 * are left alone.
 */
#include "ui/colour_picker/gt_color_dialog_dlg.h"

#include "base/colour/colour_service.h"
#include "ui/colour_picker/colour_notations.h"
#include "ui/colour_picker/gt_color_selector_wnd.h"
#include "ui/colour_picker/gt_color_slider_wnd.h"
#include "ui/colour_picker/gt_color_well_wnd.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// One grid row: a radio with its label, an edit and a unit label. The edit is stored in `edits`
// under `edit`, and the radio in `radios` under `radio`; both numbers also go into the widgets'
// object names.
struct NotationRow {
    int radio; // 0 for a row without one
    const char* label;
    int edit;
    const char* unit;
    SelectorMode mode; // meaningful for the six mode radios only
};

// Left column: the six mode radios; right column: Lab and CMYK.
constexpr NotationRow kModeRows[] = {
    {1006, "H:", CGTColorDialogDlg::kEditHue, "°", SelectorMode::kHue},
    {1007, "S:", CGTColorDialogDlg::kEditSaturation, "%", SelectorMode::kSaturation},
    {1008, "V:", CGTColorDialogDlg::kEditValue, "%", SelectorMode::kValue},
    {1003, "R:", CGTColorDialogDlg::kEditRed, "", SelectorMode::kRed},
    {1004, "G:", CGTColorDialogDlg::kEditGreen, "", SelectorMode::kGreen},
    {1005, "B:", CGTColorDialogDlg::kEditBlue, "", SelectorMode::kBlue},
};
// The radios of these rows have no function.
constexpr NotationRow kPrintRows[] = {
    {1022, "L:", CGTColorDialogDlg::kEditLightness, "", SelectorMode::kHue},
    {1023, "a:", CGTColorDialogDlg::kEditA, "", SelectorMode::kHue},
    {1024, "b:", CGTColorDialogDlg::kEditB, "", SelectorMode::kHue},
    {1017, "C:", CGTColorDialogDlg::kEditCyan, "%", SelectorMode::kHue},
    {1018, "M:", CGTColorDialogDlg::kEditMagenta, "%", SelectorMode::kHue},
    {1028, "Y:", CGTColorDialogDlg::kEditYellow, "%", SelectorMode::kHue},
    {1030, "K:", CGTColorDialogDlg::kEditBlack, "%", SelectorMode::kHue},
};

// Every caller checks the result against null, then falls back or skips its work when there is no
// service.
const ColourService* Service() {
    return ColourService::Instance();
}

} // namespace

// Order matters here. The widgets must exist before they are connected, and the connections must
// exist before the first colour, so that setting it fills the swatch, the slider and the edits.
// Checking the hue radio also runs OnModeChosen through its toggled handler. The CMYK guard is
// held while the start colour is set, so ShowColour does not replace the caller's CMYK bytes with
// bytes derived from rgb; those bytes are then shown as given.
CGTColorDialogDlg::CGTColorDialogDlg(ScreenColour rgb, CmykColour initialCmyk, QWidget* parent)
    : QDialog(parent), cmyk(initialCmyk) {
    setWindowTitle(QStringLiteral("选取颜色"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("color-management")));
    BuildLayout();
    connect(field, &GTColorSelectorWnd::ColourChanged, this, &CGTColorDialogDlg::OnFieldColour);
    connect(slider, &GTColorSliderWnd::ValueChanged, field, &GTColorSelectorWnd::SetSliderValue);
    radios.value(kRadioHue)->setChecked(true);
    field->SetMode(SelectorMode::kHue);
    // A fixed-pitch font gives every hexadecimal digit the same width.
    edits.value(kEditHex)->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    guards[kCmyk] = true;
    field->SetColour(rgb);
    cmyk = initialCmyk;
    ShowCmykBytes();
    guards[kCmyk] = false;
}

// The swatch holds the last colour the field reported, which is the colour on show.
ScreenColour CGTColorDialogDlg::Rgb() const {
    return swatch->Colour();
}

void CGTColorDialogDlg::BuildLayout() {
    field = new GTColorSelectorWnd(this);
    field->setFixedSize(234, 252);
    slider = new GTColorSliderWnd(this);
    slider->setFixedSize(44, 262);
    swatch = new GTColorWellWnd(this);
    swatch->setFixedSize(56, 62);

    auto* modes = new QButtonGroup(this);
    // Creates one row and records its radio and edit under their ids; later code reaches them only
    // through `radios` and `edits`. The hue edit is wider than the others.
    const auto addRow = [this](QGridLayout* grid, int row, const NotationRow& entry) {
        auto* radio = new QRadioButton(QString::fromUtf8(entry.label), this);
        radio->setObjectName(QStringLiteral("radio%1").arg(entry.radio));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edit%1").arg(entry.edit));
        edit->setFixedWidth(entry.edit == kEditHue ? 84 : 56);
        grid->addWidget(radio, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(entry.unit), this), row, 2);
        radios.insert(entry.radio, radio);
        edits.insert(entry.edit, edit);
        return radio;
    };
    auto* modeGrid = new QGridLayout;
    int row = 0;
    for (const NotationRow& entry : kModeRows) {
        QRadioButton* radio = addRow(modeGrid, row++, entry);
        modes->addButton(radio);
        const SelectorMode mode = entry.mode;
        // Only the radio being switched on acts, because the exclusive group also emits
        // toggled(false) for the radio switched off.
        connect(radio, &QRadioButton::toggled, this, [this, mode](bool on) {
            if (on) {
                OnModeChosen(mode);
            }
        });
    }
    auto* hexLabel = new QLabel(QStringLiteral("HEX"), this);
    auto* hex = new QLineEdit(this);
    hex->setObjectName(QStringLiteral("edit%1").arg(kEditHex));
    hex->setFixedWidth(84);
    edits.insert(kEditHex, hex);
    modeGrid->addWidget(hexLabel, row, 0);
    // The hex row has no radio. Its edit spans the edit and unit columns, and the stretch row
    // below keeps the rows packed at the top.
    modeGrid->addWidget(hex, row, 1, 1, 2);
    modeGrid->setRowStretch(row + 1, 1);

    auto* printGrid = new QGridLayout;
    row = 0;
    // A group of their own keeps these radios exclusive among themselves without taking the check
    // away from the mode radios.
    auto* inert = new QButtonGroup(this);
    for (const NotationRow& entry : kPrintRows) {
        inert->addButton(addRow(printGrid, row++, entry));
    }
    printGrid->setRowStretch(row, 1);

    // textEdited is emitted only for user input, not for setText, so ShowColour writing the edits
    // does not start OnTyped again.
    for (int id : {kEditHue, kEditSaturation, kEditValue}) {
        connect(edits.value(id), &QLineEdit::textEdited, this, [this] { OnTyped(kHsv); });
    }
    for (int id : {kEditRed, kEditGreen, kEditBlue}) {
        connect(edits.value(id), &QLineEdit::textEdited, this, [this] { OnTyped(kRgb); });
    }
    connect(hex, &QLineEdit::textEdited, this, [this] { OnTyped(kHex); });
    for (int id : {kEditCyan, kEditMagenta, kEditYellow, kEditBlack}) {
        connect(edits.value(id), &QLineEdit::textEdited, this, [this] { OnTyped(kCmyk); });
    }
    for (int id : {kEditLightness, kEditA, kEditB}) {
        connect(edits.value(id), &QLineEdit::textEdited, this, [this] { OnTyped(kLab); });
    }

    auto* swatchColumn = new QVBoxLayout;
    swatchColumn->addWidget(swatch);
    swatchColumn->addStretch(1);

    auto* body = new QHBoxLayout;
    auto* fieldColumn = new QVBoxLayout;
    fieldColumn->addWidget(new QLabel(QStringLiteral("颜色:"), this));
    fieldColumn->addWidget(field);
    fieldColumn->addStretch(1);
    body->addLayout(fieldColumn);
    body->addWidget(slider, 0, Qt::AlignBottom);
    body->addSpacing(8);
    body->addLayout(modeGrid);
    body->addLayout(printGrid);
    body->addLayout(swatchColumn);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("ok"));
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CGTColorDialogDlg::OnFieldColour(ScreenColour colour) {
    swatch->SetColour(colour);
    slider->SetState(field->Mode(), field->Positions());
    ShowColour(colour);
}

// Pairs ids and texts in order; there must be at least as many texts as ids.
void CGTColorDialogDlg::SetTexts(std::initializer_list<int> ids,
                                 std::initializer_list<QString> texts) {
    auto text = texts.begin();
    for (int id : ids) {
        edits.value(id)->setText(*text++);
    }
}

void CGTColorDialogDlg::ShowColour(ScreenColour colour) {
    if (!guards[kRgb]) {
        const auto rgb = ShowRgb(colour);
        SetTexts({kEditRed, kEditGreen, kEditBlue}, {rgb[0], rgb[1], rgb[2]});
    }
    if (!guards[kHsv]) {
        const HsvTexts hsv = ShowHsv(colour);
        SetTexts({kEditHue, kEditSaturation, kEditValue}, {hsv.hue, hsv.saturation, hsv.value});
    }
    if (!guards[kHex]) {
        edits.value(kEditHex)->setText(ShowHex(colour));
    }
    if (!guards[kCmyk]) {
        // The CMYK bytes come from the colour service when there is one, otherwise from
        // NaiveRgbToCmyk.
        cmyk = Service() != nullptr ? Service()->RgbToCmyk(colour) : NaiveRgbToCmyk(colour);
        ShowCmykBytes();
    }
    if (!guards[kLab]) {
        LabColour lab;
        // The Lab texts change only when the service exists and its conversion succeeds; otherwise
        // they keep their previous values.
        if (Service() != nullptr && Service()->RgbToLab(colour, lab)) {
            const auto texts = ShowLab(lab);
            SetTexts({kEditLightness, kEditA, kEditB}, {texts[0], texts[1], texts[2]});
        }
    }
}

void CGTColorDialogDlg::ShowCmykBytes() {
    const auto texts = ShowCmyk(cmyk);
    SetTexts({kEditCyan, kEditMagenta, kEditYellow, kEditBlack},
             {texts[0], texts[1], texts[2], texts[3]});
}

// Reads the group that was typed into and moves the field to that colour. The group's guard stays
// set while SetColour runs the update chain, so the edit being typed into is not rewritten under
// the cursor. For CMYK the guard also keeps the typed bytes instead of deriving new ones from the
// screen colour. Without a service, CMYK and Lab input leave `colour` default-constructed.
void CGTColorDialogDlg::OnTyped(Group group) {
    const auto text = [this](int id) { return edits.value(id)->text(); };
    guards[group] = true;
    ScreenColour colour;
    switch (group) {
    case kHsv:
        colour = ReadHsv(text(kEditHue), text(kEditSaturation), text(kEditValue));
        break;
    case kRgb:
        colour = ReadRgb(text(kEditRed), text(kEditGreen), text(kEditBlue));
        break;
    case kHex:
        colour = ReadHex(text(kEditHex));
        break;
    case kCmyk:
        cmyk = ReadCmyk(text(kEditCyan), text(kEditMagenta), text(kEditYellow), text(kEditBlack));
        if (Service() != nullptr) {
            Service()->CmykToRgb(cmyk, colour);
        }
        break;
    case kLab:
        if (Service() != nullptr) {
            Service()->LabToRgb(ReadLab(text(kEditLightness), text(kEditA), text(kEditB)),
                                colour);
        }
        break;
    case kGroupCount:
        break;
    }
    // Keeps only the low three bytes of the value; for example, 0xFF204080 becomes 0x204080.
    field->SetColour(ScreenColour(colour.value & 0xFFFFFF));
    guards[group] = false;
}

void CGTColorDialogDlg::OnModeChosen(SelectorMode mode) {
    // The colour stays exactly as it is; only the scales change, so the CMYK
    // bytes are not taken again.
    field->SetMode(mode);
    // The slider gets the new mode together with the positions that SetMode just computed for the
    // unchanged colour.
    slider->SetState(mode, field->Positions());
}

bool ChooseColour(ScreenColour& rgb, CmykColour& cmyk, QWidget* owner) {
    CGTColorDialogDlg dialog(rgb, cmyk, owner);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    rgb = dialog.Rgb();
    cmyk = dialog.Cmyk();
    return true;
}
