/*
 * Builds the find dialog and the list of hits. The dialog stacks a label, a line edit capped at
 * kMostFindCharacters and a 查找/取消 button box whose roles close it as accepted or rejected. The
 * list is a plain list widget shown as its own small window.
 */
#include "ui/view/find_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMostFindCharacters = 63;

} // namespace

CDlgFindBox::CDlgFindBox(QWidget* parent) : QDialog(parent), edit(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Find"));
    // The edit refuses typing or pasting past this length, so Text() never returns more than 63
    // characters.
    edit->setMaxLength(kMostFindCharacters);
    auto* label = new QLabel(QStringLiteral("查找字符串:"), this);
    label->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(this);
    // As the default button, 查找 is pressed when Return is hit in the edit, which accepts the
    // dialog.
    buttons->addButton(QStringLiteral("查找"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
}

QString CDlgFindBox::Text() const {
    return edit->text();
}

FindResultsList::FindResultsList(QWidget* parent) : QListWidget(parent) {
    // Qt::Tool makes the list a separate small window over its parent rather than a child drawn
    // inside it.
    setWindowFlag(Qt::Tool);
    setWindowTitle(QStringLiteral("查找结果"));
    resize(420, 200);
}
