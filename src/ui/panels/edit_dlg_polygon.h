#pragma once

#include "ui/panels/edit_dlg.h"
#include "ui/panels/style_records.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// The shape panel of rectangles, ellipses and polygons: outline style, width
// and colour, and whether and how the shape is filled. An apply makes the
// edited styles the card's current ones for the shape's kind (no fill is
// fill style 0) and lets the shape take them.
class CEditDlgPolygon : public CEditDlg {
    Q_OBJECT
public:
    explicit CEditDlgPolygon(CEditToolbar& host);

    const LineStyleRecord& LineRecord() const { return lineRecord; }
    const FillStyleRecord& FillRecord() const { return fillRecord; }
    bool Filled() const { return filled; }

    QComboBox* WidthBox() const { return widthBox; }
    QComboBox* LineStyleList() const { return styleList; }
    QComboBox* FillPatternList() const { return patternList; }
    QCheckBox* FillCheck() const { return fillCheck; }
    QPushButton* LineColourButton() const { return lineColourButton; }
    QPushButton* FillColourButton() const { return fillColourButton; }

protected:
    void FillControls() override;

private:
    void Apply();
    void EnableFillControls();

    LineStyleRecord lineRecord;
    FillStyleRecord fillRecord;
    bool filled = false;
    QComboBox* widthBox = nullptr;
    QComboBox* styleList = nullptr;
    QComboBox* patternList = nullptr;
    QCheckBox* fillCheck = nullptr;
    QPushButton* lineColourButton = nullptr;
    QPushButton* fillColourButton = nullptr;
};
