/*
 * Runs the import command. It builds the open-dialog filter from whether a converter is available,
 * reads the chosen file in an undo level of its own, and hands what was added to a new import
 * tool.
 */
#include "editing/blocks/import_command.h"

#include "base/services/file_choice.h"
#include "base/services/file_filter.h"
#include "editing/blocks/block_import.h"
#include "model/design_format/drawing_converter.h"
#include "objects/import/design_import.h"

QString ImportDialogFilter(const QString& programFolder) {
    return DialogFilter(ImportFilter(ConverterAvailable(programFolder)));
}

bool ImportAndCarry(COrvikDoc& card, const QString& path, const QString& programFolder) {
    // The import is an action of its own, which one undo takes back whole.
    card.StartUndoLevel();
    // When the import fails, no tool is started.
    if (!ImportFile(card, path, programFolder)) {
        return false;
    }
    StartImportTool(card);
    return true;
}

void RunImportCommand(COrvikDoc& card, const QString& programFolder) {
    const QString path = ChooseFile(
        {FileChoiceMode::Open, ImportDialogFilter(programFolder), QStringLiteral("dsn")});
    // An empty path, as on cancel, ends the command.
    if (path.isEmpty()) {
        return;
    }
    ImportAndCarry(card, path, programFolder);
}
