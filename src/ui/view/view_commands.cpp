// The commands that the design view carries out for the frame.
#include "base/services/user_messages.h"
#include "editing/blocks/block_import.h"
#include "editing/tools/zoom_tool.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/edit_item.h"
#include "model/document/kind_codes.h"
#include "objects/import/design_import.h"
#include "objects/kinds/draw_meta_file.h"
#include "objects/kinds/draw_polygon.h"
#include "objects/kinds/draw_qr_code.h"
#include "objects/kinds/draw_ruler.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"
#include "ui/view/editing_commands.h"
#include "ui/view/find_box.h"
#include "ui/view/find_text.h"
#include "ui/view/orvik_view.h"

#include <QFileDialog>
#include <QPrinter>

#include <array>
#include <map>
#include <memory>

namespace {

// The commands that make a tool current; UpdateCommand checks whichever of these belongs to the
// current tool.
constexpr std::array kToolCommands = {kCommandEditTool,      kCommandTextTool,
                                      kCommandRectangleTool, kCommandEllipseTool,
                                      kCommandPolygonTool,   kCommandArcTool,
                                      kCommandZoomTool,      kCommandHorizontalRulerTool,
                                      kCommandVerticalRulerTool, kCommandQrCodeTool};

// Commands that the current tool carries out at the last pointer position.
constexpr std::array kToolContextCommands = {
    kCommandDelete,       kCommandMakeHorizontal, kCommandMakeVertical,
    kCommandCurveIn,      kCommandCurveOut,       kCommandStraightEdge,
    kCommandAddVertex,    kCommandDeleteVertex};

// A linear search, which is enough because the arrays are short.
template <std::size_t N>
bool IsOneOf(CommandId commandId, const std::array<CommandId, N>& commands) {
    for (const CommandId command : commands) {
        if (command == commandId) {
            return true;
        }
    }
    return false;
}

// The polygon and arc tools: each starts with the drawing choice it was
// last left with in this session (free and bent out at first) and keeps the
// choice made with it when it ends, however it ends.
class ChoiceKeepingPolygonTool final : public CDrawPolygon {
public:
    // keptChoice is an entry of the static map in KeptDrawingChoice; std::map keeps references to
    // its entries valid, so the entry outlives every tool.
    ChoiceKeepingPolygonTool(COrvikDoc* card, int& keptChoice)
        : CDrawPolygon(card), kept(keptChoice) {
        drawingChoice = kept;
    }
    void StopEditing() override {
        // The choice is copied before the base StopEditing runs, so it is kept however editing
        // ends.
        kept = drawingChoice;
        CDrawPolygon::StopEditing();
    }

private:
    int& kept;
};

int& KeptDrawingChoice(CommandId toolCommand) {
    // operator[] would give 0 for an unknown command, but only the polygon and arc tools call
    // this.
    static std::map<CommandId, int> kept{{kCommandPolygonTool, kDrawFree},
                                         {kCommandArcTool, kDrawCurveOut}};
    return kept[toolCommand];
}

std::unique_ptr<CDrawingObject> MakeTool(COrvikView& view, COrvikDoc& card, CommandId commandId) {
    switch (commandId) {
    case kCommandZoomTool:
        // The zoom command the tool asks for is posted to the view's event loop instead of being
        // run at once, so OnCommand runs only after the tool's own handler has returned.
        return std::make_unique<CDrawCentre>(&card, [&view](CommandId zoomCommand) {
            QMetaObject::invokeMethod(
                &view, [&view, zoomCommand] { view.OnCommand(zoomCommand); }, Qt::QueuedConnection);
        });
    case kCommandTextTool:
        return std::make_unique<CDrawText>(&card, kKindText);
    case kCommandRectangleTool:
        return std::make_unique<CDrawSquare>(&card, kKindRectangle);
    case kCommandEllipseTool:
        return std::make_unique<CDrawSquare>(&card, kKindEllipse);
    case kCommandQrCodeTool:
        return std::make_unique<CDrawQrCode>(&card);
    case kCommandPolygonTool:
    case kCommandArcTool:
        return std::make_unique<ChoiceKeepingPolygonTool>(&card, KeptDrawingChoice(commandId));
    case kCommandHorizontalRulerTool:
        return std::make_unique<CDrawRuler>(&card, 1);
    case kCommandVerticalRulerTool:
        return std::make_unique<CDrawRuler>(&card, 0);
    default:
        // kCommandCancelDrawing and any other command without a tool of its own end here and get
        // the edit tool.
        return MakeEditTool(card);
    }
}

const QString kPictureFilter = QStringLiteral(
    "Image files (*.png *.emf *.bmp *.jpeg *.jpe *.jpg);;Portable network graphic (*.png);;"
    "JPEG (*.jpeg *.jpg *.jpe);;Windows bitmaps (*.bmp *.dib);;Enhanced metafile (*.emf);;"
    "All files (*)");

} // namespace

// Without a card no command is handled, and false is returned.
bool COrvikView::OnCommand(CommandId commandId) {
    COrvikDoc* card = Card();
    if (card == nullptr) {
        return false;
    }
    // The order matters: tool commands, then tool context commands, then the editing commands,
    // then the switch; a command handled earlier never reaches a later stage.
    if (IsOneOf(commandId, kToolCommands) || commandId == kCommandCancelDrawing) {
        SetTool(commandId);
        return true;
    }
    if (IsOneOf(commandId, kToolContextCommands)) {
        PassToTool(commandId);
        return true;
    }
    // RunEditingCommand gets the command before the switch, so an id it handles never reaches the
    // cases below.
    if (RunEditingCommand(*card, commandId)) {
        return true;
    }
    switch (commandId) {
    case kCommandUndo:
        Undo();
        return true;
    case kCommandRedo:
        Redo();
        return true;
    case kCommandCloseShape:
        if (CDrawingObject* tool = card->CurrentTool()) {
            // The shape is closed at lastSnapped, the last snapped pointer position.
            tool->CloseShape(lastSnapped);
        }
        return true;
    case kCommandSnapToGrid:
        // The snap setting belongs to the card, so toggling it marks the card modified.
        card->grid.snap = !card->grid.snap;
        card->SetModified(true);
        return true;
    case kCommandZoomIn:
        ZoomIn();
        return true;
    case kCommandZoomOut:
        ZoomOut();
        return true;
    case kCommandZoomFit:
        ZoomToFit();
        return true;
    case kCommandZoomActualSize:
        ZoomToActualSize();
        return true;
    case kCommandSelectAll:
        SelectAll();
        return true;
    case kCommandInsertPicture:
        InsertPicture();
        return true;
    case kCommandFind:
        Find();
        return true;
    case kCommandExportPicture:
        ExportPicture();
        return true;
    case kCommandPrint:
    case kCommandPrintDirect:
    case kCommandPrintPreview: {
        // Each print command gets a fresh high-resolution printer; PrintWith's result is ignored
        // because a cancelled job still counts as handled.
        QPrinter printer(QPrinter::HighResolution);
        PrintWith(printer, commandId);
        return true;
    }
    default:
        return false;
    }
}

bool COrvikView::UpdateCommand(CommandId commandId, CommandState& state) {
    COrvikDoc* card = Card();
    if (card == nullptr) {
        return false;
    }
    // The state is reset so that every command starts from the defaults before any field is set.
    state = CommandState{};
    if (IsOneOf(commandId, kToolCommands)) {
        CDrawingObject* tool = card->CurrentTool();
        state.checked = tool != nullptr && tool->ToolCommandId() == commandId;
        return true;
    }
    // These commands are reported as handled with the state just reset, before
    // UpdateEditingCommand can see them.
    if (IsOneOf(commandId, kToolContextCommands) || commandId == kCommandCancelDrawing ||
        commandId == kCommandCloseShape || commandId == kCommandZoomIn ||
        commandId == kCommandZoomOut || commandId == kCommandZoomFit ||
        commandId == kCommandZoomActualSize || commandId == kCommandSelectAll ||
        commandId == kCommandInsertPicture ||
        commandId == kCommandFind || commandId == kCommandExportPicture ||
        commandId == kCommandPrint || commandId == kCommandPrintDirect ||
        commandId == kCommandPrintPreview) {
        return true;
    }
    if (UpdateEditingCommand(*card, commandId, state)) {
        return true;
    }
    switch (commandId) {
    case kCommandUndo:
        // Undo needs an undo level above the first; whether redo can run is left to the card.
        state.enabled = card->UndoLevelIndex() > 0;
        return true;
    case kCommandRedo:
        state.enabled = card->CanStepForward();
        return true;
    case kCommandSnapToGrid:
        state.checked = card->grid.snap;
        return true;
    case kCommandConvertToCurves:
        // Convert-to-curves is disabled here only when UpdateEditingCommand did not claim it
        // first.
        state.enabled = false;
        return true;
    default:
        return false;
    }
}

void COrvikView::SetTool(CommandId commandId) {
    if (COrvikDoc* card = Card()) {
        // The card is handed the new tool; any command without a tool of its own gives the edit
        // tool.
        card->SetCurrentTool(MakeTool(*this, *card, commandId));
    }
}

void COrvikView::PassToTool(CommandId commandId) {
    COrvikDoc* card = Card();
    // Without a card or a current tool the command does nothing.
    if (CDrawingObject* tool = card != nullptr ? card->CurrentTool() : nullptr) {
        tool->OnContextCommand(lastSnapped, commandId);
    }
}

void COrvikView::Undo() {
    // Undo and redo both make the edit tool current first, then step the card's history and
    // repaint the whole card.
    MakeEditToolCurrent();
    if (COrvikDoc* card = Card()) {
        card->StepBack();
        card->RefreshAll();
    }
}

void COrvikView::Redo() {
    MakeEditToolCurrent();
    if (COrvikDoc* card = Card()) {
        card->StepForward();
        card->RefreshAll();
    }
}

void COrvikView::InsertPicture() {
    MakeEditToolCurrent();
    COrvikDoc* card = Card();
    const QString path =
        QFileDialog::getOpenFileName(this, QString(), QString(), kPictureFilter);
    // Cancelling the file dialog gives an empty path and ends the command here.
    if (card == nullptr || path.isEmpty()) {
        return;
    }
    auto inserted = std::make_unique<CDrawMetaFile>(card);
    // A file that cannot be read as a picture ends the command with no undo level and no message.
    if (!inserted->SetImageFromFile(path)) {
        return;
    }
    inserted->SizeToImage();
    // The undo level is opened before the picture goes in, so the insertion becomes part of that
    // level.
    card->StartUndoLevel();
    ::InsertPicture(*card, std::move(inserted));
    StartImportTool(*card);
    card->RefreshAll();
}

void COrvikView::Find() {
    MakeEditToolCurrent();
    CDlgFindBox dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The results list is made at the first accepted search and reused after that; each search
    // clears it.
    if (findResults == nullptr) {
        findResults = new FindResultsList(this); // a tool window owned by the view
    }
    findResults->clear();
    // The whole design is searched, not just the current card.
    const QStringList lines = FindText(design, dialog.Text());
    if (lines.isEmpty()) {
        ShowUserMessage(UserMessageText(kMessageNotFound), MessageIcon::Information);
        // With no match the list is closed, not deleted, so a later search reuses it.
        findResults->close();
        return;
    }
    findResults->addItems(lines);
    findResults->show();
}
