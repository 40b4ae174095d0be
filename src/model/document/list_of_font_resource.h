#pragma once

#include "base/streams/resource_reading.h"
#include "model/document/doc_resource.h"

#include <QByteArray>
#include <QString>

#include <memory>

class MemoryFont;

// The card's embedded font files, element "FONTRESOURCE". A font read from a
// file is made available to this process for as long as its entry lives.
class ListOfFontResource : public CDocResourceList<ListOfFontResource> {
public:
    ListOfFontResource();
    ListOfFontResource(const QString& face, const QByteArray& fileBytes);
    ~ListOfFontResource() override;

    void WriteEntry(CXMLWriter& writer) const override;
    void ReadEntry(CXMLReader& reader) override;
    void ReadBody(CXMLReader& reader);

    // Whether the bytes were accepted as a font and installed.
    bool IsInstalled() const;

    QString faceName;
    QByteArray bytes;
    // The file's BASE64 block when it did not decode, written back as read.
    UndecodedBlock undecoded;

protected:
    bool SameEntry(const ListOfFontResource& other) const override;

private:
    void Install();

    std::unique_ptr<MemoryFont> installedFont;
};
