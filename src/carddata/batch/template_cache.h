#pragma once

#include "document/card_document.h"

#include <QByteArray>
#include <QString>

#include <map>

// The templates of one batch: each file is read and unpacked once, and every
// card made from it parses its own objects and resources from the kept XML,
// so no two cards share an object.
class TemplateCache {
public:
    // The objects of the first card of the template at path, read into card
    // as LoadObjectsFromFile does. Empty when the file cannot be read or holds
    // no object; problem then says why. Messages of the reading are taken
    // into problem instead of being shown.
    COrvikDoc::ObjectList Load(COrvikDoc& card, const QString& path, QString& problem);

private:
    struct Entry {
        QByteArray content; // null when the file could not be read
        QString problem;
    };

    const Entry& Read(const QString& path);

    std::map<QString, Entry> entries;
};
