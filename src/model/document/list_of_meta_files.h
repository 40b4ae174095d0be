#pragma once

#include "base/streams/resource_reading.h"
#include "model/document/doc_resource.h"
#include "model/document/image.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The card's pictures, element "IMAGE": the picture's type name ("PNG",
// "JPEG", "METAFILE") and its file bytes, written back as they were read.
// Entries are equal only to themselves, so every picture added is its own.
// The picture made from the bytes is shared, never copied, by whoever shows it.
class ListOfMetaFiles : public CDocResourceList<ListOfMetaFiles> {
public:
    ListOfMetaFiles() = default;
    ListOfMetaFiles(const QString& type, const QByteArray& fileBytes);
    // An entry for a picture built in the program (inserted or pasted).
    explicit ListOfMetaFiles(std::shared_ptr<const CImage> picture);

    void WriteEntry(CXMLWriter& writer) const override;
    void ReadEntry(CXMLReader& reader) override;
    void ReadBody(CXMLReader& reader);

    QString typeName; // empty for the head: no picture
    QByteArray bytes;
    // Made from typeName and bytes through the installed image maker; null
    // for the head, for an unreadable picture and when no maker is installed.
    std::shared_ptr<const CImage> image;
    // The file's BASE64 block when it did not decode: the picture is then
    // unreadable, shows the placeholder and writes the block back as read.
    UndecodedBlock undecoded;

protected:
    bool SameEntry(const ListOfMetaFiles& other) const override;
};
