// The XML that a design's file holds inside its container.
#pragma once

#include "base/streams/stream_clipboard.h"
#include "base/streams/xml_writer.h"
#include "model/design_format/design_writer.h"
#include "model/document/multi_card_document.h"

#include <QByteArray>

inline QByteArray DesignXml(COrvikMultiDoc& design, TextForm texts = TextForm::Text) {
    CStreamClipboard stream;
    {
        CXMLWriter writer(stream);
        design.ClearAllUsed();
        WriteDesign(design, writer, texts, PrintCheck::Skip);
    }
    return stream.Content();
}
