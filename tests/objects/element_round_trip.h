#pragma once

#include "document/drawing_object.h"
#include "storage/stream_clipboard.h"
#include "storage/xml_reader.h"
#include "storage/xml_writer.h"

#include <QByteArray>
#include <QString>

// The bytes of one object's element, declaration included.
inline QByteArray ElementBytes(CDrawingObject& object) {
    CStreamClipboard stream;
    {
        CXMLWriter writer(stream);
        object.WriteElement(writer, true);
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
