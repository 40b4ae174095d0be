/*
 * A property page for the card's grid: visibility, snapping, spacing and units. Spacing is held in
 * tenths of a design unit and shown in the unit whose radio is checked; ShowSpacing always starts
 * from the card's stored spacing. OnOK turns the chosen or typed spacing back into tenths. It
 * writes the card and marks it modified only when something differs, and always writes show grid,
 * units and spacing to the registry.
 */
#include "ui/dialogs/options_grid.h"

#include "base/services/leading_number.h"
#include "base/services/registry.h"
#include "model/document/card_document.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// At fiftieths of a millimetre, normal is 1 mm and fine is 0.5 mm.
constexpr double kNormal = 50.0;
constexpr double kFine = 25.0;
// Spacings are held in tenths of a design unit, fiftieths of a millimetre.
constexpr double kPerMillimetreTenth = 5.0;
// A thousandth of an inch is 0.0254 mm, which is 1.27 fiftieths.
constexpr double kPerThousandthInch = 1270.0 / 1000.0;

} // namespace

COptionsGrid::COptionsGrid(COrvikDoc& gridCard, QWidget* parent)
    : CPropertyPage(parent), card(gridCard) {
    // Each radio is kept in radios under its id, which also names it, for lookups by id later.
    const auto radio = [this](QWidget* owner, int id, const char* text) {
        auto* button = new QRadioButton(QString::fromUtf8(text), owner);
        button->setObjectName(QStringLiteral("radio%1").arg(id));
        radios.insert(id, button);
        return button;
    };
    showGrid = new QCheckBox(QStringLiteral("显示网格"), this);
    showGrid->setObjectName(QStringLiteral("showGridCheck"));
    snap = new QCheckBox(QStringLiteral("对齐网格"), this);
    snap->setObjectName(QStringLiteral("snapToGridCheck"));

    auto* spacingGroup = new QGroupBox(QStringLiteral("网格间隔"), this);
    auto* spacingLayout = new QGridLayout(spacingGroup);
    auto* spacings = new QButtonGroup(this);
    int row = 0;
    for (const auto& [id, text] : {std::pair{kNormalSpacing, "正常的网格间隔"},
                                   std::pair{kFineSpacing, "细致的网格间隔"},
                                   std::pair{kUserSpacing, "用户设置网格间隔"}}) {
        QRadioButton* button = radio(spacingGroup, id, text);
        // Added without ids: the groups only keep the radios exclusive.
        spacings->addButton(button);
        spacingLayout->addWidget(button, row++, 0, 1, 2);
    }
    spacingEdit = new QLineEdit(spacingGroup);
    spacingEdit->setObjectName(QStringLiteral("gridSpacingEdit"));
    spacingEdit->setFixedWidth(80);
    unitLabel = new QLabel(spacingGroup);
    unitLabel->setObjectName(QStringLiteral("gridUnitLabel"));
    spacingLayout->addWidget(spacingEdit, row, 0);
    spacingLayout->addWidget(unitLabel, row, 1);

    auto* unitsGroup = new QGroupBox(QStringLiteral("单位"), this);
    auto* unitsLayout = new QVBoxLayout(unitsGroup);
    auto* units = new QButtonGroup(this);
    for (const auto& [id, text] : {std::pair{kMillimetres, "单位毫米"}, std::pair{kInches, "单位英寸"},
                                   std::pair{kPixels, "像素"}}) {
        QRadioButton* button = radio(unitsGroup, id, text);
        units->addButton(button);
        unitsLayout->addWidget(button);
        // A unit click reshows the card's spacing, so a value typed but not saved is replaced.
        connect(button, &QRadioButton::clicked, this, &COptionsGrid::ShowSpacing);
    }

    auto* layout = new QGridLayout(this);
    layout->addWidget(showGrid, 0, 0);
    layout->addWidget(snap, 1, 0);
    layout->addWidget(spacingGroup, 2, 0);
    layout->addWidget(unitsGroup, 2, 1);
    layout->setRowStretch(3, 1);

    showGrid->setChecked(card.options.showGrid);
    snap->setChecked(card.grid.snap);
    // Any units value other than millimetres and inches shows as pixels.
    const int unitsId = card.options.units == kUnitsMillimetres ? kMillimetres
                        : card.options.units == kUnitsInches    ? kInches
                                                                : kPixels;
    radios.value(unitsId)->setChecked(true);
    const double spacing = card.grid.spacing;
    // Exact comparison: only 50 and 25 pick a preset radio, and any other spacing checks the user
    // radio.
    radios.value(spacing == kNormal ? kNormalSpacing
                 : spacing == kFine ? kFineSpacing
                                    : kUserSpacing)
        ->setChecked(true);
    ShowSpacing();
}

int COptionsGrid::CheckedUnits() const {
    if (radios.value(kMillimetres)->isChecked()) {
        return kUnitsMillimetres;
    }
    return radios.value(kInches)->isChecked() ? kUnitsInches : 2;
}

void COptionsGrid::ShowSpacing() {
    const double spacing = card.grid.spacing;
    switch (CheckedUnits()) {
    case kUnitsMillimetres:
        spacingEdit->setText(QString::asprintf("%lg", spacing / kPerMillimetreTenth));
        unitLabel->setText(QStringLiteral("*.1mm"));
        break;
    case kUnitsInches:
        // For the normal 50 this shows 39.3701, since %lg gives six significant digits.
        spacingEdit->setText(QString::asprintf("%lg", spacing / kPerThousandthInch));
        unitLabel->setText(QStringLiteral("*.001\""));
        break;
    default:
        spacingEdit->setText(QString::asprintf("%lg", spacing));
        unitLabel->setText(QStringLiteral("*1p"));
        break;
    }
}

void COptionsGrid::OnOK() {
    const int units = CheckedUnits();
    double spacing = kFine;
    if (radios.value(kNormalSpacing)->isChecked()) {
        spacing = kNormal;
    } else if (radios.value(kUserSpacing)->isChecked()) {
        const double typed = LeadingReal(spacingEdit->text());
        // Typing 10 in millimetres stores 50; typing 100 in inches stores 127.
        spacing = units == kUnitsMillimetres ? typed * kPerMillimetreTenth
                  : units == kUnitsInches    ? typed * kPerThousandthInch
                                             : typed;
    }
    // Written as a negation so a NaN spacing, as well as 0 or a negative one, falls back to fine.
    if (!(spacing > 0.0)) {
        spacing = kFine;
    }
    // The grid and the units are saved with the card.
    if (card.grid.spacing != spacing || card.grid.snap != snap->isChecked() ||
        card.options.showGrid != showGrid->isChecked() || card.options.units != units) {
        card.grid.spacing = spacing;
        card.grid.snap = snap->isChecked();
        card.options.showGrid = showGrid->isChecked();
        card.options.units = units;
        card.SetModified(true);
    }
    // The registry is written even when nothing changed.
    COrvikRegistry settings;
    settings.SetShowGrid(showGrid->isChecked() ? 1 : 0);
    settings.SetUnits(units);
    settings.SetGrid(spacing);
}
