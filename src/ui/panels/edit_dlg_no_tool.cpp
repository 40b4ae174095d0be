/*
 * Builds the centred placeholder panel that says there are no tool options, with a minimum size.
 */
#include "ui/panels/edit_dlg_no_tool.h"

#include <QLabel>
#include <QVBoxLayout>

CEditDlgNoTool::CEditDlgNoTool(CEditToolbar& panelHost) : CEditDlg(panelHost) {
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("没有工具选项"), this);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    setMinimumSize(180, 60);
}
