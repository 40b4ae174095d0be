#pragma once

#include "storage/streams/xml_reader.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <limits>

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

// The bytes of a binary child ("BASE64", "UUENCODE" or "BINARY"); false when
// name is none of them. BASE64 text that does not decode gives no bytes.
inline bool ReadBinaryChild(CXMLReader& reader, const QString& name, QByteArray& bytes) {
    // Without a "size" the text alone bounds the result.
    std::uint32_t size = std::numeric_limits<std::uint32_t>::max();
    if (name == QLatin1String("BASE64")) {
        reader.ReadAttribute("size", size);
        QString text;
        reader.ReadText(text);
        const QByteArray encoded = text.toLatin1();
        // Padded text only: a cut-off block is not taken for data.
        const auto decoded = QByteArray::fromBase64Encoding(
            encoded, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        bytes = decoded && encoded.size() % 4 == 0
                    ? decoded.decoded.left(static_cast<qsizetype>(
                          std::min<std::uint64_t>(size, decoded.decoded.size())))
                    : QByteArray();
        return true;
    }
    if (name == QLatin1String("UUENCODE")) {
        reader.ReadBinaryData(XmlBinaryEncoding::Uuencode, bytes, size);
        return true;
    }
    if (name == QLatin1String("BINARY")) {
        reader.ReadBinaryData(XmlBinaryEncoding::Binary, bytes, size);
        return true;
    }
    return false;
}
