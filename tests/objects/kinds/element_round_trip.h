#pragma once

#include "document/drawing_object.h"
#include "storage/streams/stream_clipboard.h"
#include "storage/streams/xml_reader.h"
#include "storage/streams/xml_writer.h"

#include <QByteArray>
#include <QString>

// The bytes of one object's element, declaration included; texts are
// written as text unless asked for as outlines.
inline QByteArray ElementBytes(CDrawingObject& object, TextForm texts = TextForm::Text) {
    CStreamClipboard stream;
    {
        CXMLWriter writer(stream);
        object.WriteElement(writer, texts);
    }
    return stream.Content();
}

// Lets the object read the first element of the bytes; returns its name.
inline QString ReadFirstElement(CDrawingObject& object, const QByteArray& bytes) {
    CStreamClipboard stream(bytes);
    CXMLReader reader(stream);
    QString name;
    if (reader.NextElement(name)) {
        object.ReadElement(reader);
    }
    return name;
}
