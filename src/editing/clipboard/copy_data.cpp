/*
 * Builds what a copy puts on the clipboard. CopyDesignData writes the card through an XML writer
 * into a clipboard stream. MakeCopyMimeData adds that beside an SVG and a PNG of the same objects,
 * and adds each format only when it was produced.
 */
#include "editing/clipboard/copy_data.h"

#include "base/services/user_messages.h"
#include "base/streams/stream_clipboard.h"
#include "base/streams/xml_writer.h"
#include "editing/clipboard/clipboard_formats.h"
#include "editing/clipboard/copy_pictures.h"
#include "model/design_format/design_writer.h"
#include "model/document/card_document.h"

#include <QBuffer>
#include <QMimeData>

#include <exception>

QByteArray CopyDesignData(COrvikDoc& card) {
    // The options' used marks are cleared before every write; SaveSelectionAs does the same before
    // its own WriteCard.
    card.options.ClearAllUsed();
    CStreamClipboard stream;
    try {
        CXMLWriter writer(stream);
        WriteCard(card, writer, CardDetail::Full,
                  card.SelectionCount() > 0 ? ObjectChoice::SelectionOnly : ObjectChoice::All,
                  TextForm::Text);
    } catch (const std::exception& failure) {
        // A failed write is shown to the user and returns an empty array, which MakeCopyMimeData
        // takes as no design data.
        ShowUserMessage(QString::fromUtf8(failure.what()), MessageIcon::Error);
        return {};
    }
    return stream.Content();
}

std::unique_ptr<QMimeData> MakeCopyMimeData(COrvikDoc& card) {
    auto data = std::make_unique<QMimeData>();
    const QByteArray svg = RenderCopySvg(card);
    if (svg.isEmpty()) {
        ShowUserMessage(QStringLiteral("Cannot create enhanced metafile for the copy"),
                        MessageIcon::Information);
    } else {
        data->setData(kSvgMimeType, svg);
    }
    const QImage image = RenderCopyImage(card);
    if (!image.isNull()) {
        // The PNG is encoded in memory, through a QBuffer that writes into png.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        data->setData(kPngMimeType, png);
    }
    if (const QByteArray design = CopyDesignData(card); !design.isEmpty()) {
        data->setData(kDesignMimeType, design);
    }
    return data;
}
