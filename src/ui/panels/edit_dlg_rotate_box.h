#pragma once

#include "model/document/command_ids.h"
#include "model/document/turn_direction.h"
#include "ui/panels/edit_dlg.h"

class QPushButton;

// The rotate panel of the block-rotate tool: "<<" turns the block one way
// (direction 3), ">>" the other (2), "镜面" mirrors it (4). Each button
// repaints the tool, passes its command (kCommandTurnBlockLeft,
// kCommandTurnBlockRight, kCommandMirrorBlock) to the tool's context commands
// and repaints again; it also announces the direction.
class CEditDlgRotateBox : public CEditDlg {
    Q_OBJECT
public:
    explicit CEditDlgRotateBox(CEditToolbar& host);

    QPushButton* Button(CommandId commandId) const;

Q_SIGNALS:
    void TurnRequested(TurnDirection direction);

private:
    void Turn(CommandId commandId, TurnDirection direction);
};
