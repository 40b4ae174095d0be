#include "editing/blocks/import_command.h"

#include "editing/blocks/block_import.h"
#include "objects/import/design_import.h"
#include "shell/services/file_filter.h"
#include "storage/design_format/drawing_converter.h"

#include <QFileDialog>

QString ImportDialogFilter(const QString& programFolder) {
    return DialogFilter(ImportFilter(ConverterAvailable(programFolder)));
}

bool ImportAndCarry(COrvikDoc& card, const QString& path, const QString& programFolder) {
    // The import is an action of its own, which one undo takes back whole.
    card.StartUndoLevel();
    if (!ImportFile(card, path, programFolder)) {
        return false;
    }
    StartImportTool(card);
    return true;
}

void RunImportCommand(COrvikDoc& card, QWidget* parent, const QString& programFolder) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(ImportDialogFilter(programFolder));
    dialog.setDefaultSuffix(QStringLiteral("dsn"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    ImportAndCarry(card, dialog.selectedFiles().front(), programFolder);
}
