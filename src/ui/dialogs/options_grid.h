#pragma once

#include "ui/dialogs/property_sheet.h"

#include <QMap>

class COrvikDoc;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The grid page "网格设置": grid shown and snapped, ruler units, and the grid
// spacing (normal, fine or the user's, typed in the chosen units). OK stores
// them in the card and as the settings for new cards.
class COptionsGrid : public CPropertyPage {
    Q_OBJECT
public:
    // Radio and check ids.
    static constexpr int kNormalSpacing = 1233;
    static constexpr int kFineSpacing = 1234;
    static constexpr int kUserSpacing = 1235;
    static constexpr int kMillimetres = 1236;
    static constexpr int kInches = 1237;
    static constexpr int kPixels = 1238;

    explicit COptionsGrid(COrvikDoc& card, QWidget* parent = nullptr);
    void OnOK() override;

    QRadioButton* Radio(int id) const { return radios.value(id); }
    QCheckBox* ShowGridCheck() const { return showGrid; }
    QCheckBox* SnapCheck() const { return snap; }
    QLineEdit* SpacingEdit() const { return spacingEdit; }
    QLabel* UnitLabel() const { return unitLabel; }

private:
    int CheckedUnits() const;
    void ShowSpacing();

    COrvikDoc& card;
    QMap<int, QRadioButton*> radios;
    QCheckBox* showGrid = nullptr;
    QCheckBox* snap = nullptr;
    QLineEdit* spacingEdit = nullptr;
    QLabel* unitLabel = nullptr;
};
