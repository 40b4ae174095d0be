/*
 * Two property pages that edit a card document's details. The first builds one line edit per entry
 * of kDetailFields. On OK it writes each edit's text back through the same member pointer the edit
 * was filled from. The second shows the guide switch and the two guide counts, the vertical one as
 * a letter, and on OK passes them with a registry object to SetDesignRulers. The constructors only
 * read the card; the OnOK methods are where it changes.
 */
#include "ui/dialogs/details_pages.h"

#include "base/services/leading_number.h"
#include "base/services/registry.h"
#include "model/document/card_document.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

// Guide letters count from "A" for one.
constexpr int kLetterBeforeA = 64;

// The id both names the edit and keys the edits map; value points at the CardDetails member, so
// one table drives both filling and saving.
struct DetailField {
    int id;
    const char* label;
    QString CardDetails::*value;
};

const DetailField kDetailFields[] = {
    {278, "标题", &CardDetails::title},        {277, "作者", &CardDetails::author},
    {280, "组织", &CardDetails::organisation}, {282, "版次", &CardDetails::revision},
    {279, "盒数", &CardDetails::docNumber},    {281, "名片序号", &CardDetails::sheets},
    {285, "日期", &CardDetails::date},
};

} // namespace

CDetailsPropertyPage1::CDetailsPropertyPage1(COrvikDoc& detailsCard, QWidget* parent)
    : CPropertyPage(parent), card(detailsCard) {
    auto* layout = new QFormLayout(this);
    for (const DetailField& field : kDetailFields) {
        auto* edit = new QLineEdit(card.details.*field.value, this);
        edit->setObjectName(QStringLiteral("edit%1").arg(field.id));
        edit->setMinimumWidth(220);
        layout->addRow(QString::fromUtf8(field.label), edit);
        edits.insert(field.id, edit);
    }
    showDetails = new QCheckBox(QStringLiteral("显示细节"), this);
    showDetails->setObjectName(QStringLiteral("showDetailsCheck"));
    showDetails->setChecked(card.details.showDetails);
    layout->addRow(showDetails);
}

void CDetailsPropertyPage1::OnOK() {
    for (const DetailField& field : kDetailFields) {
        card.details.*field.value = edits.value(field.id)->text();
    }
    card.details.showDetails = showDetails->isChecked();
}

CDetailsPropertyPage2::CDetailsPropertyPage2(COrvikDoc& guidesCard, QWidget* parent)
    : CPropertyPage(parent), card(guidesCard) {
    showGuides = new QCheckBox(QStringLiteral("显示设计辅助线"), this);
    showGuides->setObjectName(QStringLiteral("showGuidesCheck"));
    horizontal = new QLineEdit(this);
    horizontal->setObjectName(QStringLiteral("horizontalGuidesEdit"));
    vertical = new QLineEdit(this);
    vertical->setObjectName(QStringLiteral("verticalGuidesEdit"));
    auto* layout = new QFormLayout(this);
    layout->addRow(showGuides);
    layout->addRow(QStringLiteral("水平辅助线从1到"), horizontal);
    layout->addRow(QStringLiteral("垂直辅助线从A到"), vertical);

    showGuides->setChecked(card.details.showDesignRulers);
    horizontal->setText(QString::number(card.details.horizRulerDivisions));
    // The count is shown as a letter counted from A: 1 shows A, 3 shows C.
    vertical->setText(QString(QChar(kLetterBeforeA + card.details.vertRulerDivisions)));
    horizontal->setEnabled(showGuides->isChecked());
    vertical->setEnabled(showGuides->isChecked());
    // These keep the two edits enabled only while the box is checked.
    connect(showGuides, &QCheckBox::toggled, horizontal, &QLineEdit::setEnabled);
    connect(showGuides, &QCheckBox::toggled, vertical, &QLineEdit::setEnabled);
}

void CDetailsPropertyPage2::OnOK() {
    // Upper-casing makes c and C both give 3; only the first character counts, and an empty edit
    // gives -1.
    const QString letters = vertical->text().toUpper();
    const int horiz = LeadingInteger(horizontal->text());
    const int vert = letters.isEmpty() ? -1 : letters[0].unicode() - kLetterBeforeA;
    COrvikRegistry settings;
    card.details.SetDesignRulers(showGuides->isChecked(), horiz, vert, settings);
}
