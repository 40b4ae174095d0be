/*
 * Builds the three turn and mirror buttons of the block-rotate panel from one table. Each click
 * runs Turn with the command and direction of its row. Button finds a button again by the object
 * name that carries its command id.
 */
#include "ui/panels/edit_dlg_rotate_box.h"

#include "model/document/command_ids.h"
#include "model/document/drawing_object.h"
#include "model/document/kind_codes.h"

#include <QHBoxLayout>
#include <QPushButton>

CEditDlgRotateBox::CEditDlgRotateBox(CEditToolbar& panelHost) : CEditDlg(panelHost) {
    auto* layout = new QHBoxLayout(this);
    const struct {
        CommandId command;
        const char* text;
        TurnDirection direction;
    } buttons[] = {{kCommandTurnBlockLeft, "<<", TurnDirection::kLeft},
                   {kCommandTurnBlockRight, ">>", TurnDirection::kRight},
                   {kCommandMirrorBlock, "镜面", TurnDirection::kMirror}};
    for (const auto& entry : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(entry.text), this);
        button->setObjectName(QStringLiteral("button%1").arg(static_cast<int>(entry.command)));
        layout->addWidget(button);
        // Copied out of the row so the lambda holds values rather than a reference into a table
        // that ends with the constructor.
        const CommandId command = entry.command;
        const TurnDirection direction = entry.direction;
        connect(button, &QPushButton::clicked, this,
                [this, command, direction] { Turn(command, direction); });
    }
}

QPushButton* CEditDlgRotateBox::Button(CommandId commandId) const {
    return findChild<QPushButton*>(QStringLiteral("button%1").arg(static_cast<int>(commandId)));
}

void CEditDlgRotateBox::Turn(CommandId commandId, TurnDirection direction) {
    if (object != nullptr) {
        object->Invalidate(RepaintErase::kErase);
        // The command goes through the object's context-command path at its first corner. The area
        // is erased before and after, since the turned block covers another area.
        object->OnContextCommand(object->CornerA(), commandId);
        object->Invalidate(RepaintErase::kErase);
    }
    // Emitted even when no object is open.
    Q_EMIT TurnRequested(direction);
}
