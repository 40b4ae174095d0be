#pragma once

#include <QString>

class COrvikDoc;

// Writes the selected objects as one card with its details to path, in the
// enciphered container. The design's modified flag stays as it is: the
// design itself was not saved. Says kMessageNotSaved and returns false when the
// file could not be written.
bool SaveSelectionAs(COrvikDoc& card, const QString& path);

// The copy-to command: asks the user for the file (ChooseFile), then writes
// the selection; false on cancel or failure.
bool RunCopyToCommand(COrvikDoc& card);
