/*
 * Dispatches the view's multi-object commands on a card in a fixed order: block tools, import,
 * arrange commands, then the clipboard, whose answer decides whether the id was handled.
 * UpdateEditingCommand checks the same groups in the same order to fill the command's state.
 */
#include "ui/view/editing_commands.h"

#include "base/services/program_folder.h"
#include "editing/arrange/arrange_commands.h"
#include "editing/blocks/block_drag.h"
#include "editing/blocks/block_dup.h"
#include "editing/blocks/block_move.h"
#include "editing/blocks/block_rotate.h"
#include "editing/blocks/import_command.h"
#include "editing/clipboard/clipboard_commands.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/command_target.h"
#include "model/document/edit_item.h"

#include <memory>

namespace {

bool IsBlockToolCommand(CommandId commandId) {
    return commandId == kCommandMoveBlock || commandId == kCommandDragBlock ||
           commandId == kCommandDuplicateBlock || commandId == kCommandRotateBlock;
}

// Called only for the four block ids; any other id reaching the default would get the rotate tool.
std::unique_ptr<CDrawingObject> MakeBlockTool(COrvikDoc& card, CommandId commandId) {
    switch (commandId) {
    case kCommandMoveBlock:
        return std::make_unique<CDrawBlockMove>(&card);
    case kCommandDragBlock:
        return std::make_unique<CDrawBlockDrag>(&card);
    case kCommandDuplicateBlock:
        return std::make_unique<CDrawBlockDup>(&card);
    default:
        return std::make_unique<CDrawBlockRotate>(&card);
    }
}

} // namespace

bool RunEditingCommand(COrvikDoc& card, CommandId commandId) {
    if (IsBlockToolCommand(commandId)) {
        // The new tool replaces the card's current one.
        card.SetCurrentTool(MakeBlockTool(card, commandId));
        return true;
    }
    if (commandId == kCommandImport) {
        // Switches to the edit tool and clears the selection before importing.
        card.SetCurrentTool(MakeEditTool(card));
        card.DeselectAll();
        RunImportCommand(card, ProgramFolder());
        return true;
    }
    if (RunArrangeCommand(card, commandId)) {
        // The card is redrawn only when an arrange command ran.
        card.RefreshAll();
        return true;
    }
    return RunClipboardCommand(card, commandId);
}

bool UpdateEditingCommand(const COrvikDoc& card, CommandId commandId, CommandState& state) {
    if (IsBlockToolCommand(commandId)) {
        CDrawingObject* tool = card.CurrentTool();
        // The state is reset to defaults before checked is set, so no field from the caller
        // survives.
        state = CommandState{};
        // Checked when the card's current tool reports this id.
        state.checked = tool != nullptr && tool->ToolCommandId() == commandId;
        return true;
    }
    if (commandId == kCommandImport) {
        state = CommandState{};
        return true;
    }
    // The clipboard is asked only when the arrange commands do not handle the id.
    return UpdateArrangeCommand(card, commandId, state) ||
           UpdateClipboardCommand(card, commandId, state);
}
