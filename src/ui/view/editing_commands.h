#pragma once

#include "model/document/command_ids.h"

class COrvikDoc;
struct CommandState;

// The view's commands that act on many objects at once: the block tools,
// import, the arrange commands and the clipboard. The rotate tool's panel
// floats over the view; files are asked for through ChooseFile.

// False for other ids.
bool RunEditingCommand(COrvikDoc& card, CommandId commandId);
bool UpdateEditingCommand(const COrvikDoc& card, CommandId commandId, CommandState& state);
