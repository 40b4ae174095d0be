#pragma once

#include "ui/panels/edit_dlg.h"
#include "ui/panels/style_records.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// The line panel: line style, width in points and colour of a line open for
// editing, and whether it keeps the standard appearance. An apply makes the
// edited style the card's current line style for the line's kind and lets
// the line take it.
class CEditDlgLine : public CEditDlg {
    Q_OBJECT
public:
    explicit CEditDlgLine(CEditToolbar& host);

    bool StandardAppearance() const { return standardAppearance; }
    void SetStandardAppearance(bool standard) { standardAppearance = standard; }
    const LineStyleRecord& Record() const { return record; }

    QComboBox* WidthBox() const { return widthBox; }
    QComboBox* LineStyleList() const { return styleList; }
    QPushButton* ColourButton() const { return colourButton; }
    QCheckBox* StandardCheck() const { return standardCheck; }

protected:
    void FillControls() override;

private:
    void Apply();
    void EnableStyleControls();

    LineStyleRecord record;
    bool updating = false;
    bool standardAppearance = true;
    bool wholeNet = true;
    QComboBox* widthBox = nullptr;
    QComboBox* styleList = nullptr;
    QPushButton* colourButton = nullptr;
    QCheckBox* standardCheck = nullptr;
    QCheckBox* wholeNetCheck = nullptr;
};
