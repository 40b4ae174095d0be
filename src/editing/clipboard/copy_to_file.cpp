/*
 * Writes the selected objects of a card to a design file that the user chooses. RunCopyToCommand
 * asks for the path and puts back the selection it held before the dialog. SaveSelectionAs then
 * writes one card with its details through the enciphered container writer, under a busy
 * indicator.
 */
#include "editing/clipboard/copy_to_file.h"

#include "base/services/busy_indicator.h"
#include "base/services/file_choice.h"
#include "base/services/file_filter.h"
#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "base/streams/container_file_write.h"
#include "base/streams/stream_file.h"
#include "base/streams/xml_writer.h"
#include "model/design_format/design_writer.h"
#include "model/document/card_document.h"

#include <vector>

namespace {

// Pairs of description and pattern separated by bars and ended by a double bar, handed to
// DialogFilter.
const QString kCopyToFilter = QStringLiteral(
    "Design files (*.dsn)|*.dsn|Design Template files (*.dst)|*.dst|All files (*.*)|*.*||");

} // namespace

bool SaveSelectionAs(COrvikDoc& card, const QString& path) {
    bool written = false;
    QString problem; // kMessageNotSaved says it for the user
    {
        // The busy scope closes with this block, before the warning below is shown.
        const BusyScope busy;
        card.options.ClearAllUsed();
        written = WriteContainerFile(
            path, CStreamFile::kEnciphered, COrvikRegistry().GetContainerSettings(),
            [&card](CStream& stream) {
                CXMLWriter writer(stream);
                WriteCard(card, writer, CardDetail::Full, ObjectChoice::SelectionOnly,
                          TextForm::Text);
                return true;
            },
            &problem);
    }
    if (!written) {
        ShowUserMessage(UserMessageText(kMessageNotSaved), MessageIcon::Warning);
    }
    return written;
}

bool RunCopyToCommand(COrvikDoc& card) {
    // With nothing selected there is nothing to write, so no dialog opens.
    if (card.SelectionCount() == 0) {
        return false;
    }
    // The dialog may repaint and so touch the card; the selection is kept
    // through it.
    const std::vector<CDrawingObject*> selection = card.Selection();
    const QString path =
        ChooseFile({FileChoiceMode::Save, DialogFilter(kCopyToFilter), QStringLiteral("dsn")});
    if (path.isEmpty()) {
        return false;
    }
    // Selecting again from the saved list restores the selection as it stood before the dialog,
    // whatever the dialog changed in between.
    card.DeselectAll();
    for (CDrawingObject* object : selection) {
        card.Select(object);
    }
    return SaveSelectionAs(card, path);
}
