#pragma once

#include "document/command_target.h"

#include <QWidget>

class COrvikMultiDoc;

// A still picture of the design's active card, fitted to the window: what a
// design window shows where no editing view is built. It takes no commands.
class DesignPreview : public QWidget, public CommandTarget {
    Q_OBJECT
public:
    DesignPreview(COrvikMultiDoc& design, QWidget* parent);
    ~DesignPreview() override;

    bool OnCommand(int commandId) override;
    bool UpdateCommand(int commandId, CommandState& state) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COrvikMultiDoc& design;
};
