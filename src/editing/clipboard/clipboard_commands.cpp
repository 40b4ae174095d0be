/*
 * Carries out the clipboard commands on the application clipboard. Copy stores the card's copy
 * data as MIME data. Cut copies and then deletes in a fresh undo level. Paste passes the
 * clipboard's data to the paste code, and copy-paste chains copy and paste. The run and update
 * functions map command ids to these, answering false for ids they do not own.
 */
#include "editing/clipboard/clipboard_commands.h"

#include "editing/clipboard/copy_data.h"
#include "editing/clipboard/copy_to_file.h"
#include "editing/clipboard/paste.h"
#include "editing/tools/edit_tool.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/command_target.h"
#include "model/document/kind_codes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

bool EditToolIsCurrent(const COrvikDoc& card) {
    CDrawingObject* tool = card.CurrentTool();
    // The tool is told apart by its kind code.
    return tool != nullptr && tool->KindCode() == kKindEditTool;
}

} // namespace

bool CopySelection(COrvikDoc& card, QClipboard& clipboard) {
    if (!EditToolIsCurrent(card)) {
        return false;
    }
    // setMimeData takes ownership of the released data.
    clipboard.setMimeData(MakeCopyMimeData(card).release());
    return true;
}

bool CutSelection(COrvikDoc& card, QClipboard& clipboard) {
    if (!EditToolIsCurrent(card)) {
        return false;
    }
    if (auto* editTool = dynamic_cast<CDrawEditItem*>(card.CurrentTool())) {
        // An open object edit is closed before its objects can be deleted.
        editTool->CloseObjectEdit();
    }
    CopySelection(card, clipboard);
    // The level opens after copying, so the delete alone is the undo step.
    card.StartUndoLevel();
    card.DeleteSelection();
    card.RefreshAll();
    return true;
}

bool PasteFromClipboard(COrvikDoc& card, const QClipboard& clipboard) {
    return PasteMimeData(card, clipboard.mimeData());
}

bool CopyAndPaste(COrvikDoc& card, QClipboard& clipboard) {
    // The && stops the paste when copy refuses because another tool is current.
    return CopySelection(card, clipboard) && PasteFromClipboard(card, clipboard);
}

bool RunClipboardCommand(COrvikDoc& card, CommandId commandId) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    switch (commandId) {
    case kCommandCopy:
        // The results are dropped. True only says the id was handled.
        CopySelection(card, clipboard);
        return true;
    case kCommandCut:
        CutSelection(card, clipboard);
        return true;
    case kCommandPaste:
        PasteFromClipboard(card, clipboard);
        return true;
    case kCommandCopyPaste:
        CopyAndPaste(card, clipboard);
        return true;
    case kCommandCopyTo:
        RunCopyToCommand(card);
        return true;
    default:
        return false;
    }
}

bool UpdateClipboardCommand(const COrvikDoc& card, CommandId commandId, CommandState& state) {
    // The state is reset first, so copy is left with the default state.
    state = CommandState{};
    switch (commandId) {
    case kCommandCopy:
        return true;
    case kCommandPaste:
        state.enabled = CanPaste(QGuiApplication::clipboard()->mimeData());
        return true;
    case kCommandCut:
    case kCommandCopyPaste:
    case kCommandCopyTo:
        // Cut, copy-paste and copy-to are enabled only with something selected.
        state.enabled = card.SelectionCount() > 0;
        return true;
    default:
        return false;
    }
}
