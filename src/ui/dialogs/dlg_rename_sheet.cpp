/*
 * Asks for a card's new name in one line edit that opens on the old name, fully selected so typing
 * replaces it; Name reads the edit.
 */
#include "ui/dialogs/dlg_rename_sheet.h"

#include "ui/dialogs/property_sheet.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CDlgRenameSheet::CDlgRenameSheet(const QString& name, QWidget* parent)
    : QDialog(parent), edit(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("重命名名片"));
    edit->setObjectName(QStringLiteral("cardNameEdit"));
    // Set before the text so an old name longer than 32 characters is cut.
    edit->setMaxLength(kMaxNameLength);
    edit->setText(name);
    edit->setMinimumWidth(240);
    edit->selectAll();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("重命名名片到"), this));
    layout->addWidget(edit);
    layout->addWidget(MakeOkCancelButtons(*this));
}

QString CDlgRenameSheet::Name() const {
    return edit->text();
}
