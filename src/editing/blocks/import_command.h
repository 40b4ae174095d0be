#pragma once

#include <QString>

class COrvikDoc;

// The import command (kCommandImport): a design, a converted drawing or a picture read
// into the card, then carried by a new import tool until a click places it.

// The open-dialog filter of the import command, in the dialogs' form.
QString ImportDialogFilter(const QString& programFolder);

// Imports path into the card and carries what was added; false when nothing
// was added.
bool ImportAndCarry(COrvikDoc& card, const QString& path, const QString& programFolder);

// Asks the user for the file (ChooseFile), then imports and carries it.
// Cancel does nothing.
void RunImportCommand(COrvikDoc& card, const QString& programFolder);
