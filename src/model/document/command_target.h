#pragma once

#include "model/document/command_ids.h"

// Whether a command can be chosen now and whether it shows a check mark.
struct CommandState {
    bool enabled = true;
    bool checked = false;
};

// Something that carries out menu, toolbar and accelerator commands by their
// ids (command_ids.h): the main frame routes each command to the active
// design window's view first, then handles what is left itself, so the frame
// needs no knowledge of the editing layer's classes.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;

    // False when this target does not handle commandId.
    virtual bool OnCommand(CommandId commandId) = 0;
    // False when this target does not handle commandId; else fills state.
    virtual bool UpdateCommand(CommandId commandId, CommandState& state) = 0;

protected:
    CommandTarget() = default;
    CommandTarget(const CommandTarget&) = default;
    CommandTarget& operator=(const CommandTarget&) = default;
};
