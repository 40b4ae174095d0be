/*
 * Builds a tabbed dialog of property pages with an OK and Cancel row under the tabs. Pages enter
 * as tabs through AddPage, and accepting the sheet calls OnOK on each tab in tab order before the
 * dialog closes, so a page writes its values only when OK is chosen.
 */
#include "ui/dialogs/property_sheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent)
    : QDialog(parent), tabs(new QTabWidget(this)) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(MakeOkCancelButtons(*this));
}

void CPropertySheet::AddPage(CPropertyPage* page, const QString& title) {
    tabs->addTab(page, title);
}

void CPropertySheet::accept() {
    for (int i = 0; i < tabs->count(); ++i) {
        // The cast assumes every tab was added through AddPage, since any other widget in the tab
        // widget would not be a CPropertyPage.
        static_cast<CPropertyPage*>(tabs->widget(i))->OnOK();
    }
    QDialog::accept();
}

QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancel"));
    // The connection goes through a virtual member, so OK reaches CPropertySheet::accept and its
    // pages, not only QDialog's own accept.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}
