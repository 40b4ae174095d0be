/*
 * Builds the floating rotate panel with its three buttons, each wired to Turn with its own
 * direction. SetTool ties the panel to a rotate tool and shows it, or hides it when the tool is
 * null.
 */
#include "editing/blocks/rotate_panel.h"

#include "document/kind_codes.h"
#include "editing/blocks/block_rotate.h"

#include <QHBoxLayout>
#include <QPushButton>

CEditDlgRotateBox::CEditDlgRotateBox(QWidget* parent)
    : QWidget(parent, Qt::Tool), turnLeft(new QPushButton(QStringLiteral("<<"), this)),
      turnRight(new QPushButton(QStringLiteral(">>"), this)),
      mirror(new QPushButton(QStringLiteral("镜面"), this)) {
    setWindowTitle(QStringLiteral("旋转块"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(turnLeft);
    layout->addWidget(turnRight);
    layout->addWidget(mirror);
    connect(turnLeft, &QPushButton::clicked, this, [this] { Turn(kTurnLeft); });
    connect(turnRight, &QPushButton::clicked, this, [this] { Turn(kTurnRight); });
    connect(mirror, &QPushButton::clicked, this, [this] { Turn(kTurnMirror); });
}

void CEditDlgRotateBox::SetTool(CDrawBlockRotate* rotateTool) {
    tool = rotateTool;
    setVisible(tool != nullptr);
}

void CEditDlgRotateBox::Turn(int direction) {
    // Without a tool, the buttons do nothing.
    if (tool == nullptr) {
        return;
    }
    // The tool is repainted before and after the turn, so both its old place and its new place are
    // redrawn.
    tool->Invalidate(true);
    tool->TurnBlock(direction);
    tool->Invalidate(true);
}
