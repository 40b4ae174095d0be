#pragma once

class COrvikDoc;
class COrvikView;
struct CommandState;

// The view's commands that act on many objects at once: the block tools,
// import, the arrange commands and the clipboard. The rotate tool's panel
// floats over the view.

// False for other ids.
bool RunEditingCommand(COrvikView& view, COrvikDoc& card, int commandId);
bool UpdateEditingCommand(const COrvikDoc& card, int commandId, CommandState& state);
