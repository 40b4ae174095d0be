#pragma once

#include "base/streams/stream_clipboard.h"
#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"

#include <QByteArray>
#include <QString>

#include <memory>

// A reader over XML text, standing on its first element.
struct XmlText {
    explicit XmlText(const QByteArray& xml) : stream(xml), reader(stream) {
        QString name;
        reader.NextElement(name);
    }
    CStreamClipboard stream;
    CXMLReader reader;
};

// What a writer produced, without the declaration.
struct XmlOutput {
    XmlOutput() : writer(stream) {}
    QByteArray Body() const {
        const QByteArray& all = stream.Content();
        return all.mid(all.indexOf('\n') + 1);
    }
    CStreamClipboard stream;
    CXMLWriter writer;
};
