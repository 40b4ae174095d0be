#pragma once

#include "base/streams/xml_reader.h"
#include "model/document/card_document.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

// The templates of one batch: each file is read, unpacked and parsed once,
// however its path is spelled, and every card made from it reads its own
// objects and resources from the kept tree, so no two cards share an object.
// All templates together may hold no more unpacked bytes than one design
// file may.
class TemplateCache {
public:
    // byteCap: the most unpacked bytes of all templates read.
    explicit TemplateCache(std::int64_t byteCap);

    // The objects of the first card of the template at path, read into card
    // as LoadObjectsFromFile does. Empty when the file cannot be read or holds
    // no object; problem then says why. A template that would take the bytes
    // read past the cap raises BatchError.
    COrvikDoc::ObjectList Load(COrvikDoc& card, const QString& path, QString& problem);

    // The objects of the first card of content, read into card; problem as
    // for Load. Messages of the reading are taken into problem instead of
    // being shown.
    static COrvikDoc::ObjectList LoadContent(COrvikDoc& card,
                                             const std::shared_ptr<const ParsedXml>& content,
                                             QString& problem);

private:
    struct Entry {
        std::shared_ptr<const ParsedXml> content; // null when the file could not be read
        QString problem;
    };

    const Entry& Read(const QString& path);
    // The entry of the file whose key is `key`, read from path the first time.
    const Entry& ReadFile(const QString& key, const QString& path);

    std::int64_t byteCap;
    std::int64_t bytesRead = 0;
    // By the canonical path of the file (the cleaned absolute path of one
    // that does not exist).
    std::map<QString, Entry> entries;
    // The entry each path asked for reached, so that a path asked for by
    // every record finds its key once.
    std::map<QString, const Entry*> entryOfPath;
};
