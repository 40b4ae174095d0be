/*
 * Pastes clipboard data into a card. Design data comes first, then an enhanced metafile, then a
 * bitmap. Design data is read from a clipboard stream by InsertFromStream. A picture becomes a
 * CDrawMetaFile that is sized to its image and inserted. A paste that adds something opens an undo
 * level first and ends by starting an import tool that carries what was added.
 */
#include "editing/clipboard/paste.h"

#include "base/graphics/dib_section.h"
#include "base/graphics/enhanced_metafile.h"
#include "base/services/user_messages.h"
#include "base/streams/stream_clipboard.h"
#include "editing/blocks/block_import.h"
#include "editing/clipboard/clipboard_formats.h"
#include "model/document/card_document.h"
#include "model/document/edit_item.h"
#include "objects/import/design_import.h"
#include "objects/kinds/draw_meta_file.h"

#include <QImage>
#include <QMimeData>

#include <exception>
#include <memory>

namespace {

// Returns the bytes of the first EMF type, in kEmfMimeTypes order, that the data holds. It is
// empty when there is none, or when that format's payload is empty.
QByteArray MetafileBytes(const QMimeData& data) {
    for (const QString& type : kEmfMimeTypes) {
        if (data.hasFormat(type)) {
            return data.data(type);
        }
    }
    return {};
}

bool PasteDesignData(COrvikDoc& card, const QByteArray& bytes) {
    // A fresh edit tool replaces whatever tool was current, before the stream is read.
    card.SetCurrentTool(MakeEditTool(card));
    CStreamClipboard stream(bytes);
    // No tool for a moment: the edit tool leaves with the old selection.
    card.SetCurrentTool(nullptr);
    bool inserted = false;
    try {
        // An exception is shown to the user and counts as nothing inserted.
        inserted = InsertFromStream(card, stream);
    } catch (const std::exception& failure) {
        ShowUserMessage(QString::fromUtf8(failure.what()), MessageIcon::Error);
    }
    if (!inserted) {
        // On failure the card is left with an edit tool rather than with no tool.
        card.SetCurrentTool(MakeEditTool(card));
        return false;
    }
    StartImportTool(card);
    return true;
}

void PastePicture(COrvikDoc& card, std::unique_ptr<CDrawMetaFile> picture) {
    // The picture takes its image's size before it is inserted, and the whole card is refreshed
    // once the import tool has started.
    picture->SizeToImage();
    InsertPicture(card, std::move(picture));
    StartImportTool(card);
    card.RefreshAll();
}

} // namespace

bool CanPaste(const QMimeData* data) {
    return data != nullptr && (data->hasFormat(kDesignMimeType) || !MetafileBytes(*data).isEmpty() ||
                               data->hasImage());
}

bool PasteMimeData(COrvikDoc& card, const QMimeData* data) {
    if (data != nullptr && data->hasFormat(kDesignMimeType)) {
        // The undo level opens before the read, whether or not the read succeeds.
        card.StartUndoLevel();
        return PasteDesignData(card, data->data(kDesignMimeType));
    }
    if (data != nullptr) {
        if (const QByteArray metafile = MetafileBytes(*data); !metafile.isEmpty()) {
            card.StartUndoLevel();
            auto picture = std::make_unique<CDrawMetaFile>(&card);
            picture->SetImageFromMetafile(EnhancedMetafile(metafile));
            PastePicture(card, std::move(picture));
            return true;
        }
        if (data->hasImage()) {
            const QImage image = qvariant_cast<QImage>(data->imageData());
            auto picture = std::make_unique<CDrawMetaFile>(&card);
            // For a bitmap, the undo level starts only after the conversion succeeds. A null image
            // or a failed conversion falls through to the message below.
            if (!image.isNull() && picture->SetImageFromBitmap(DibSection(image))) {
                card.StartUndoLevel();
                PastePicture(card, std::move(picture));
                return true;
            }
        }
    }
    // This is reached with null data, with no known format, or with a bitmap that could not be
    // taken.
    ShowUserMessage(QStringLiteral("Cannot paste"), MessageIcon::Information);
    return false;
}
