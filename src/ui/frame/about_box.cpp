/*
 * Shows the application title in the caption and in a label, the version text below it, and a
 * single OK button that accepts the dialog.
 */
#include "ui/frame/about_box.h"

#include "base/services/version.h"
#include "ui/frame/application_title.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutBox::CAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("关于%1").arg(ApplicationTitle()));
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(ApplicationTitle(), this);
    name->setObjectName(QStringLiteral("programName"));
    auto* version = new QLabel(QStringLiteral("版本 %1").arg(VersionText()), this);
    version->setObjectName(QStringLiteral("versionText"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The standard Ok button is relabelled so its text matches the "确定" that MakeOkCancelButtons
    // gives the other dialogs.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addWidget(buttons);
}
