#pragma once

#include "model/document/command_ids.h"

class COrvikDoc;
class QClipboard;
struct CommandState;

// The clipboard commands of a design view: copy, cut, paste, copy-paste and
// copy to a file (kCommandCopy, kCommandCut, kCommandPaste, kCommandCopyPaste,
// kCommandCopyTo). Copy, cut and copy-paste act only while the edit tool is
// current, so that a text being typed into a placing tool is not taken away
// from under it.

// Copies the selection, or the whole card when nothing is selected; false,
// with the clipboard untouched, when another tool is current.
bool CopySelection(COrvikDoc& card, QClipboard& clipboard);
// Copies, then deletes the selection as one undo step.
bool CutSelection(COrvikDoc& card, QClipboard& clipboard);
bool PasteFromClipboard(COrvikDoc& card, const QClipboard& clipboard);
// Copies, then pastes the copy to be carried.
bool CopyAndPaste(COrvikDoc& card, QClipboard& clipboard);

// Carries out a clipboard command by its id; false for other ids.
bool RunClipboardCommand(COrvikDoc& card, CommandId commandId);
// The enabled state of a clipboard command; false for other ids.
bool UpdateClipboardCommand(const COrvikDoc& card, CommandId commandId, CommandState& state);
