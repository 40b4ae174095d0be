#pragma once

#include "model/document/card_document.h"

#include <QByteArray>
#include <QString>

#include <memory>

class CDrawMetaFile;
class CStream;
class ParsedXml;

// Bringing other designs, converted drawings and pictures into a card. These
// live with the object kinds because a design fragment becomes objects of
// any kind and a picture becomes a CDrawMetaFile.

// The open-dialog filter of the import command: pictures, then designs, with
// ".cdr" and ".ai" drawings only when the converter is there.
QString ImportFilter(bool converterAvailable);

// Reads the objects of one card element, without its details, and adds them
// as one selected object: a single object as itself, several as a group.
// False when no object could be read.
bool InsertFromStream(COrvikDoc& card, CStream& stream);

// Adds the picture as the sole selection.
void InsertPicture(COrvikDoc& card, std::unique_ptr<CDrawMetaFile> picture);

// The objects of the first card of a design file, whose details the card
// takes; empty when the file cannot be opened or holds no objects.
COrvikDoc::ObjectList LoadObjectsFromFile(COrvikDoc& card, const QString& path);

// The two halves of LoadObjectsFromFile, for callers that read one file for
// many cards. The XML inside a design file's container, null when the file
// cannot be opened or its container is damaged or too large (problem then
// says why, in the words of the message table). Only regular files are
// read. Shows no message.
QByteArray ReadDesignContent(const QString& path, QString* problem);
// The objects of the first card of that XML, parsed once, read into card as
// LoadObjectsFromFile reads them; every call makes new objects. A failure is
// shown as a message.
COrvikDoc::ObjectList LoadObjectsFromContent(COrvikDoc& card,
                                             std::shared_ptr<const ParsedXml> content);

// The import command for the file the user picked: a design, a drawing
// converted by the converter in programFolder, or a picture sized at 300 DPI
// to fit the page. What is imported ends up added and selected. Returns
// whether anything was added.
bool ImportFile(COrvikDoc& card, const QString& path, const QString& programFolder);
