#pragma once

#include "document/card_document.h"
#include "storage/streams/xml_reader.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>

// The templates of one batch: each file is read, unpacked and parsed once,
// and every card made from it reads its own objects and resources from the
// kept tree, so no two cards share an object.
class TemplateCache {
public:
    // The objects of the first card of the template at path, read into card
    // as LoadObjectsFromFile does. Empty when the file cannot be read or holds
    // no object; problem then says why. Messages of the reading are taken
    // into problem instead of being shown.
    COrvikDoc::ObjectList Load(COrvikDoc& card, const QString& path, QString& problem);

private:
    struct Entry {
        std::shared_ptr<const ParsedXml> content; // null when the file could not be read
        QString problem;
    };

    const Entry& Read(const QString& path);

    std::map<QString, Entry> entries;
};
