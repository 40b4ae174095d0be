#pragma once

#include "ui/panels/edit_dlg.h"

#include <QMap>

class QRadioButton;

// A drawing panel: radio buttons choosing how the tool draws its next edge
// (ids 209 to 213). The choice is the tool's own drawingChoice when the tool
// has one; the panel shows it when it opens and sets it on a click.
class CEditDlgDrawChoice : public CEditDlg {
    Q_OBJECT
public:
    int Choice() const { return choice; }
    // Checks the radio of the choice (the view's and the tool's commands).
    void SetChoice(int id);
    QRadioButton* Radio(int id) const { return radios.value(id); }

protected:
    struct Entry {
        int id;
        const char* text;
    };
    CEditDlgDrawChoice(CEditToolbar& host, std::initializer_list<Entry> entries, int initial);
    void FillControls() override;

private:
    void PassChoiceToTool();

    int choice;
    QMap<int, QRadioButton*> radios;
};

// The panel of the line tool: free, 45° or 90°; 90° at first.
class CEditDlgDrawLineEdit : public CEditDlgDrawChoice {
    Q_OBJECT
public:
    explicit CEditDlgDrawLineEdit(CEditToolbar& host);
};

// The panel of the polygon tool: free, 45°, 90°, bent in or bent out; free
// at first.
class CEditDlgDrawPolyEdit : public CEditDlgDrawChoice {
    Q_OBJECT
public:
    explicit CEditDlgDrawPolyEdit(CEditToolbar& host);
};
