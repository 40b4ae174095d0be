// Feeds arbitrary bytes to the design container and the XML reader. A first
// byte of 1 or 2 (mod 3) packs the rest as "BA" or "BZ" first and checks that
// it reads back unchanged, so that the reader also sees XML that made it
// through the cipher and the decompressor; other inputs are files as found.
#include "base/streams/container_settings.h"
#include "base/streams/stream_file.h"
#include "base/streams/xml_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The 8 MiB cap on unpacked size bounds how much memory one input can make the container expand
// into.
ContainerSettings FuzzSettings() {
    ContainerSettings settings = ContainerSettings::BuiltIn();
    settings.maxUncompressedSize = 8 * 1024 * 1024;
    return settings;
}

// This writes xml through a stream in the given container mode and returns the packed bytes. The
// stream is closed before the buffer is read.
QByteArray Packed(const QByteArray& xml, int containerMode) {
    QBuffer archive;
    archive.open(QIODevice::WriteOnly);
    CStreamFile stream(archive, CStreamFile::Direction::Writing, containerMode, FuzzSettings());
    stream.Write(xml.constData(), static_cast<std::size_t>(xml.size()));
    stream.Close();
    return archive.data();
}

// This walks depth first. depth counts EnterChildren calls not yet matched by LeaveChildren. When
// a level runs out of elements it is left, and when the top level runs out the walk ends.
void WalkEveryElement(CXMLReader& reader) {
    QString name;
    int depth = 0;
    for (;;) {
        if (!reader.NextElement(name)) {
            if (depth == 0) {
                return;
            }
            reader.LeaveChildren();
            --depth;
            continue;
        }
        QString text;
        int number = 0;
        std::uint32_t unsignedNumber = 0;
        double real = 0;
        XmlColour colour;
        struct {
            double x = 0;
            double y = 0;
        } point;
        // Every attribute type is asked of every element, present or not, so each value parser
        // sees whatever the input supplies.
        reader.ReadAttribute("name", text);
        reader.ReadAttribute("style", number);
        reader.ReadAttribute("size", unsignedNumber);
        reader.ReadAttribute("width", real);
        reader.ReadAttribute("colour", colour);
        reader.ReadAttribute("a", point);
        reader.ReadText(text);
        QByteArray bytes;
        std::uint32_t size = 0;
        // Only elements named BASE64, UUENCODE or BINARY read binary content. Others leave bytes
        // empty and size 0, which passes the check below.
        if (name == QLatin1String("BASE64")) {
            reader.ReadBinaryData(XmlBinaryEncoding::Base64, bytes, size);
        } else if (name == QLatin1String("UUENCODE")) {
            reader.ReadBinaryData(XmlBinaryEncoding::Uuencode, bytes, size);
        } else if (name == QLatin1String("BINARY")) {
            reader.ReadBinaryData(XmlBinaryEncoding::Binary, bytes, size);
        }
        // The size the reader reports must match the bytes it returned, or the run aborts.
        if (static_cast<std::uint32_t>(bytes.size()) != size) {
            std::abort();
        }
        // Every element is entered, so no level of nesting goes unwalked.
        reader.EnterChildren();
        ++depth;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // An empty input is read as found. Otherwise the first byte mod 3 picks 1 for enciphered, 2
    // for compressed and 0 for raw.
    const int choice = size > 0 ? data[0] % 3 : 0;
    if (choice != 0) {
        const QByteArray xml = file.mid(1);
        file = Packed(xml, choice == 1 ? CStreamFile::kEnciphered : CStreamFile::kCompressed);
        QBuffer check(&file);
        check.open(QIODevice::ReadOnly);
        // The packed bytes are read back with the same plain-mode stream used for the main
        // reading, and must give the XML unchanged.
        CStreamFile stream(check, CStreamFile::Direction::Reading, CStreamFile::kPlain,
                           FuzzSettings());
        if (stream.ReadAll() != (xml.isEmpty() ? QByteArray() : xml)) {
            std::abort();
        }
    }
    // Whether packed or raw, the file then goes through the same stream and reader.
    QBuffer archive(&file);
    archive.open(QIODevice::ReadOnly);
    CStreamFile stream(archive, CStreamFile::Direction::Reading, CStreamFile::kPlain,
                       FuzzSettings());
    CXMLReader reader(stream);
    WalkEveryElement(reader);
    return 0;
}
