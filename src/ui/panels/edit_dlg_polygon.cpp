/*
 * Runs the polygon property panel, which edits copies of the card's current line and fill styles
 * for the open object's kind. FillControls loads both records and the fill check. Every edit
 * updates a record or the filled flag and calls Apply, which publishes both styles for the kind
 * and has the object take them. Fill style 0 means no fill in both places: FillControls reads it
 * as unfilled, and Apply publishes it when the check is off.
 */
#include "ui/panels/edit_dlg_polygon.h"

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

CEditDlgPolygon::CEditDlgPolygon(CEditToolbar& panelHost) : CEditDlg(panelHost) {
    auto* lineGroup = new QGroupBox(QStringLiteral("线条样式"), this);
    lineColourButton = new QPushButton(QStringLiteral("颜色"), lineGroup);
    lineColourButton->setObjectName(QStringLiteral("lineColourButton"));
    widthBox = MakeWidthBox(lineGroup);
    styleList = MakeLineStyleList(lineGroup);
    auto* lineGrid = new QGridLayout(lineGroup);
    lineGrid->addWidget(styleList, 0, 0, 1, 2);
    lineGrid->addWidget(lineColourButton, 0, 2);
    lineGrid->addWidget(widthBox, 1, 0);
    lineGrid->addWidget(new QLabel(QStringLiteral("Pt"), lineGroup), 1, 1);

    fillCheck = new QCheckBox(QStringLiteral("填充"), this);
    fillCheck->setObjectName(QStringLiteral("fillCheck"));
    fillColourButton = new QPushButton(QStringLiteral("颜色"), this);
    fillColourButton->setObjectName(QStringLiteral("fillColourButton"));
    patternList = MakeFillPatternList(this);
    auto* fillGrid = new QGridLayout;
    fillGrid->addWidget(fillCheck, 0, 0);
    fillGrid->addWidget(fillColourButton, 0, 1);
    fillGrid->addWidget(patternList, 1, 0, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lineGroup);
    layout->addLayout(fillGrid);

    // Clicking the check changes only the flag; which fill style gets published is decided in
    // Apply.
    connect(fillCheck, &QCheckBox::clicked, this, [this](bool on) {
        filled = on;
        Apply();
    });
    connect(fillColourButton, &QPushButton::clicked, this, [this] {
        if (ChooseColour(fillRecord.displayColour, fillRecord.colour, window())) {
            Apply();
        }
    });
    connect(lineColourButton, &QPushButton::clicked, this, [this] {
        if (ChooseColour(lineRecord.displayColour, lineRecord.colour, window())) {
            Apply();
        }
    });
    connect(patternList, &QComboBox::activated, this, [this](int entry) {
        // Pattern and style picks change the records only while a card is bound.
        if (card != nullptr) {
            fillRecord.fillIndex = entry;
            Apply();
        }
    });
    connect(styleList, &QComboBox::activated, this, [this](int entry) {
        if (card != nullptr) {
            lineRecord.lineStyle = entry;
            Apply();
        }
    });
    TakeWidthsFrom(
        widthBox, [this] { return lineRecord.thickness; },
        [this](int thickness) {
            if (card != nullptr) {
                lineRecord.thickness = thickness;
                Apply();
            }
        });
}

void CEditDlgPolygon::FillControls() {
    const ObjectKind kind = object->KindCode();
    const int fill = CurrentFillStyleFor(card, kind);
    fillRecord = FillStyleOf(*card, fill);
    lineRecord = LineStyleOf(*card, CurrentLineStyleFor(card, kind));
    if (lineRecord.lineStyle >= 0 && lineRecord.lineStyle < styleList->count()) {
        styleList->setCurrentIndex(lineRecord.lineStyle);
    }
    // A fill record without a pattern index shows the first pattern, and that 0 stays in the
    // record for the next Apply.
    if (fillRecord.fillIndex == -1) {
        fillRecord.fillIndex = 0;
    }
    patternList->setCurrentIndex(fillRecord.fillIndex);
    filled = fill != 0;
    fillCheck->setChecked(filled);
    EnableFillControls();
    widthBox->setEditText(ThicknessText(lineRecord.thickness));
}

void CEditDlgPolygon::EnableFillControls() {
    patternList->setEnabled(filled);
    fillColourButton->setEnabled(filled);
}

void CEditDlgPolygon::Apply() {
    // Enabling comes first, so the fill controls follow the check even while no card is bound.
    EnableFillControls();
    if (card == nullptr) {
        return;
    }
    const ObjectKind kind = object->KindCode();
    // With the fill off, no fill style is added and 0 is published. The edited fill record is kept
    // for when the fill is turned back on.
    PublishFillStyle(card, kind,
                     static_cast<std::uint16_t>(filled ? AddFillStyle(*card, fillRecord) : 0));
    // Fill and line are both published before the object takes the current defaults, so it gets
    // the two together.
    PublishLineStyle(card, kind, static_cast<std::uint16_t>(AddLineStyle(*card, lineRecord)));
    object->TakeCurrentDefaults();
}
