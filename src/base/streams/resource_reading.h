#pragma once

#include "base/streams/xml_element_tree.h"
#include "base/streams/xml_reader.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Calls readChild(name) for each child element of the element under the
// reader's cursor, in file order.
template <typename ReadChild> void ForEachChildElement(CXMLReader& reader, ReadChild readChild) {
    reader.EnterChildren();
    QString name;
    while (reader.NextElement(name)) {
        readChild(name);
    }
    reader.LeaveChildren();
}

// A binary child whose BASE64 text does not decode, kept whole so that it is
// written back as it was read and the data is not lost.
using UndecodedBlock = std::optional<XmlElementTree>;

// Reads a binary child ("BASE64", "UUENCODE" or "BINARY"; the last one read
// wins) into bytes, or, when its BASE64 text does not decode, keeps the block
// in undecoded and leaves bytes empty. False when name is no binary child.
bool ReadBinaryChild(CXMLReader& reader, const QString& name, QByteArray& bytes,
                     UndecodedBlock& undecoded);

// The resource's data as one "BASE64" element, or its undecoded block as read.
void WriteBinaryData(CXMLWriter& writer, const QByteArray& bytes, const UndecodedBlock& undecoded);
