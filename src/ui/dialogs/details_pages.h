#pragma once

#include "ui/dialogs/property_sheet.h"

#include <QMap>

class COrvikDoc;
class QCheckBox;
class QLineEdit;

// Page "设计" of the design details: title, author, organisation, revision,
// box count, card number, date and whether the details are shown.
class CDetailsPropertyPage1 : public CPropertyPage {
    Q_OBJECT
public:
    explicit CDetailsPropertyPage1(COrvikDoc& card, QWidget* parent = nullptr);
    void OnOK() override;

    // Edits 277 to 285 by id.
    QLineEdit* Edit(int id) const { return edits.value(id); }
    QCheckBox* ShowDetailsCheck() const { return showDetails; }

private:
    COrvikDoc& card;
    QMap<int, QLineEdit*> edits;
    QCheckBox* showDetails = nullptr;
};

// Page "辅助线": whether the design guides are shown, how many horizontal
// ones (a number) and how many vertical ones (a letter, "A" for one). Numbers
// outside 1 to 26 keep the old ones; the values become the settings for new
// cards.
class CDetailsPropertyPage2 : public CPropertyPage {
    Q_OBJECT
public:
    explicit CDetailsPropertyPage2(COrvikDoc& card, QWidget* parent = nullptr);
    void OnOK() override;

    QCheckBox* ShowGuidesCheck() const { return showGuides; }
    QLineEdit* HorizontalEdit() const { return horizontal; }
    QLineEdit* VerticalEdit() const { return vertical; }

private:
    COrvikDoc& card;
    QCheckBox* showGuides = nullptr;
    QLineEdit* horizontal = nullptr;
    QLineEdit* vertical = nullptr;
};
