/*
 * Reads and writes the binary payload of a resource: a child in one of three encodings is decoded
 * into bytes, except that BASE64 text that fails to decode is kept as an element tree; writing
 * emits that tree as captured, or else the bytes as one BASE64 element.
 */
#include "base/streams/resource_reading.h"

#include "base/streams/binary_decoding.h"
#include "base/streams/xml_writer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

bool ReadBinaryChild(CXMLReader& reader, const QString& name, QByteArray& bytes,
                     UndecodedBlock& undecoded) {
    // Without a "size" the text alone bounds the result.
    std::uint32_t size = std::numeric_limits<std::uint32_t>::max();
    if (name == QLatin1String("BASE64")) {
        reader.ReadAttribute("size", size);
        QString text;
        reader.ReadText(text);
        const QByteArray encoded = text.toLatin1();
        // A failed decode keeps the whole element, so the data is written back as read and not
        // lost.
        std::optional<QByteArray> decoded = DecodeBase64(
            std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())));
        if (!decoded) {
            bytes.clear();
            undecoded = CaptureElement(reader);
            return true;
        }
        // The size attribute only shortens: size 3 on 5 decoded bytes keeps 3, size 9 keeps all 5.
        bytes =
            decoded->left(static_cast<qsizetype>(std::min<std::uint64_t>(size, decoded->size())));
    } else if (name == QLatin1String("UUENCODE")) {
        reader.ReadBinaryData(XmlBinaryEncoding::Uuencode, bytes, size);
    } else if (name == QLatin1String("BINARY")) {
        reader.ReadBinaryData(XmlBinaryEncoding::Binary, bytes, size);
    } else {
        return false;
    }
    // Clearing a block captured from an earlier child makes the last binary child read win.
    undecoded.reset();
    return true;
}

void WriteBinaryData(CXMLWriter& writer, const QByteArray& bytes, const UndecodedBlock& undecoded) {
    if (undecoded) {
        WriteElementTree(writer, *undecoded);
    } else {
        writer.WriteBinaryElement(bytes);
    }
}
