#pragma once

#include "base/streams/stream_clipboard.h"
#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/document/drawing_object.h"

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
