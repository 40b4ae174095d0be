// The XML that a design's file holds inside its container.
#pragma once

#include "document/multi_card_document.h"
#include "storage/design_format/design_writer.h"
#include "storage/streams/stream_clipboard.h"
#include "storage/streams/xml_writer.h"

#include <QByteArray>

inline QByteArray DesignXml(COrvikMultiDoc& design) {
    CStreamClipboard stream;
    {
        CXMLWriter writer(stream);
        design.ClearAllUsed();
        WriteDesign(design, writer, TextForm::Text, PrintCheck::Skip);
    }
    return stream.Content();
}
