#pragma once

#include "ui/panels/edit_dlg.h"

// The empty panel "没有工具选项", shown whenever no other panel is open.
class CEditDlgNoTool : public CEditDlg {
    Q_OBJECT
public:
    explicit CEditDlgNoTool(CEditToolbar& host);
};
