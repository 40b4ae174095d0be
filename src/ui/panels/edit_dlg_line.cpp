/*
 * Runs the line property panel, which edits a copy of the card's current line style for the open
 * line's kind. FillControls loads that record into the controls. Each control edit changes the
 * record and calls Apply, which adds the record to the card's line styles, publishes the new index
 * for the kind and has the object take the current defaults.
 */
#include "ui/panels/edit_dlg_line.h"

#include "model/document/card_document.h"
#include "model/document/drawing_object.h"
#include "objects/kinds/style_defaults.h"
#include "ui/colour_picker/gt_color_dialog_dlg.h"
#include "ui/panels/panel_units.h"
#include "ui/panels/style_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CEditDlgLine::CEditDlgLine(CEditToolbar& panelHost) : CEditDlg(panelHost) {
    auto* group = new QGroupBox(QStringLiteral("线条样式"), this);
    colourButton = new QPushButton(QStringLiteral("颜色"), group);
    colourButton->setObjectName(QStringLiteral("lineColourButton"));
    widthBox = MakeWidthBox(group);
    styleList = MakeLineStyleList(group);
    auto* grid = new QGridLayout(group);
    grid->addWidget(styleList, 0, 0, 1, 2);
    grid->addWidget(colourButton, 0, 2);
    grid->addWidget(widthBox, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Pt"), group), 1, 1);
    standardCheck = new QCheckBox(QStringLiteral("使用标准外观"), this);
    standardCheck->setObjectName(QStringLiteral("standardLookCheck"));
    wholeNetCheck = new QCheckBox(QStringLiteral("改变整个网络风格"), this);
    wholeNetCheck->setObjectName(QStringLiteral("wholeNetStyleCheck"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(standardCheck);
    layout->addWidget(wholeNetCheck);

    // Style and width edits change the record only while a card is bound.
    connect(styleList, &QComboBox::activated, this, [this](int entry) {
        if (card != nullptr) {
            record.lineStyle = entry;
            Apply();
        }
    });
    TakeWidthsFrom(
        widthBox, [this] { return record.thickness; },
        [this](int thickness) {
            if (card != nullptr) {
                record.thickness = thickness;
                Apply();
            }
        });
    connect(colourButton, &QPushButton::clicked, this, [this] {
        // ChooseColour returns true only when a colour was picked; Apply itself returns early when
        // no card is bound.
        if (ChooseColour(record.displayColour, record.colour, window())) {
            Apply();
        }
    });
    connect(standardCheck, &QCheckBox::clicked, this, [this](bool on) {
        // Standard appearance disables the width, style and colour controls.
        standardAppearance = on;
        EnableStyleControls();
        Apply();
    });
    connect(wholeNetCheck, &QCheckBox::clicked, this, [this](bool on) {
        wholeNet = on;
        Apply();
    });
}

void CEditDlgLine::FillControls() {
    // updating holds off Apply while the controls are set, so no Apply reached during filling
    // writes to the card.
    updating = true;
    const ObjectKind kind = object->KindCode();
    record = LineStyleOf(*card, CurrentLineStyleFor(card, kind));
    // An index outside the list leaves the list on its previous entry.
    if (record.lineStyle >= 0 && record.lineStyle < styleList->count()) {
        styleList->setCurrentIndex(record.lineStyle);
    }
    widthBox->setEditText(ThicknessText(record.thickness));
    // The two checks show the panel's own flags, which last across opens, not values read from the
    // line.
    wholeNetCheck->setChecked(wholeNet);
    standardCheck->setChecked(standardAppearance);
    EnableStyleControls();
    updating = false;
}

void CEditDlgLine::EnableStyleControls() {
    widthBox->setEnabled(!standardAppearance);
    styleList->setEnabled(!standardAppearance);
    colourButton->setEnabled(!standardAppearance);
}

void CEditDlgLine::Apply() {
    if (updating || card == nullptr) {
        return;
    }
    const ObjectKind kind = object->KindCode();
    // AddLineStyle's index is narrowed to 16 bits for publishing.
    PublishLineStyle(card, kind, static_cast<std::uint16_t>(AddLineStyle(*card, record)));
    object->TakeCurrentDefaults();
}
