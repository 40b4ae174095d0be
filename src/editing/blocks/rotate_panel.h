#pragma once

#include <QWidget>

class CDrawBlockRotate;
class QPushButton;

// The rotate panel: "<<" turns the rotate tool's block one way, ">>" the
// other, "镜面" mirrors it. It floats over the design window while the tool
// has a block, and hides when the tool lets it go.
class CEditDlgRotateBox : public QWidget {
    Q_OBJECT
public:
    explicit CEditDlgRotateBox(QWidget* parent);

    // Shows the panel for tool; null hides it.
    void SetTool(CDrawBlockRotate* tool);
    CDrawBlockRotate* Tool() const { return tool; }

    QPushButton* TurnLeftButton() const { return turnLeft; }
    QPushButton* TurnRightButton() const { return turnRight; }
    QPushButton* MirrorButton() const { return mirror; }

private:
    void Turn(int direction);

    CDrawBlockRotate* tool = nullptr;
    QPushButton* turnLeft;
    QPushButton* turnRight;
    QPushButton* mirror;
};
