/*
 * Builds radio-button panels that pick a drawing choice and keep it in step with a polygon tool's
 * drawingChoice. The base constructor makes one radio per entry, keyed by its id. Clicks and
 * SetChoice store the choice and push it to the tool, while FillControls pulls the tool's value in
 * when the panel opens.
 */
#include "ui/panels/edit_dlg_drawing_choice.h"

#include "objects/kinds/draw_polygon.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

CEditDlgDrawChoice::CEditDlgDrawChoice(CEditToolbar& panelHost, std::initializer_list<Entry> entries,
                                       int initial)
    : CEditDlg(panelHost), choice(initial) {
    auto* layout = new QVBoxLayout(this);
    auto* group = new QButtonGroup(this);
    for (const Entry& entry : entries) {
        auto* radio = new QRadioButton(QString::fromUtf8(entry.text), this);
        radio->setObjectName(QStringLiteral("radio%1").arg(entry.id));
        group->addButton(radio, entry.id);
        layout->addWidget(radio);
        radios.insert(entry.id, radio);
    }
    radios.value(choice)->setChecked(true);
    // idClicked passes the id the radio was added with, which is the entry's id.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        choice = id;
        PassChoiceToTool();
    });
}

void CEditDlgDrawChoice::SetChoice(int id) {
    // An id with no radio is ignored and leaves the choice as it was.
    if (QRadioButton* radio = radios.value(id)) {
        choice = id;
        radio->setChecked(true);
        PassChoiceToTool();
    }
}

void CEditDlgDrawChoice::FillControls() {
    // When the object is not a polygon tool, or its value has no radio, the panel keeps its last
    // choice. Nothing is written back to the tool here.
    if (auto* polygon = dynamic_cast<CDrawPolygon*>(object)) {
        if (QRadioButton* radio = radios.value(polygon->drawingChoice)) {
            choice = polygon->drawingChoice;
            radio->setChecked(true);
        }
    }
}

void CEditDlgDrawChoice::PassChoiceToTool() {
    // dynamic_cast gives null for a null object, so with the panel closed a click changes only the
    // panel's choice.
    if (auto* polygon = dynamic_cast<CDrawPolygon*>(object)) {
        polygon->drawingChoice = choice;
    }
}

CEditDlgDrawLineEdit::CEditDlgDrawLineEdit(CEditToolbar& panelHost)
    : CEditDlgDrawChoice(panelHost,
                         {{kDrawFree, "剩余(&F)"},
                          {kDrawFortyFive, "45度(&4)"},
                          {kDrawRightAngle, "90度(&9)"}},
                         kDrawRightAngle) {}

CEditDlgDrawPolyEdit::CEditDlgDrawPolyEdit(CEditToolbar& panelHost)
    : CEditDlgDrawChoice(panelHost,
                         {{kDrawFree, "自由(&F)"},
                          {kDrawFortyFive, "&45度"},
                          {kDrawRightAngle, "&90度"},
                          {kDrawCurveIn, "向内弯曲"},
                          {kDrawCurveOut, "向外弯曲"}},
                         kDrawFree) {}
