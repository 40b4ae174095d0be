// What a print PDF says about itself: the XMP packet of the catalog and the
// entries of the document information, made from one set of facts so that
// both say the same.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <utility>
#include <vector>

enum class PdfXVersion { kX1a, kX4 };

struct PdfDocumentFacts {
    PdfXVersion version = PdfXVersion::kX1a;
    QString title;
    QString creatorTool;
    QString producer;
    QDateTime written; // creation, modification and metadata date alike
    QString documentId; // "uuid:..."
};

// The facts with the time now and a new document identifier.
PdfDocumentFacts NewDocumentFacts(PdfXVersion version, const QString& title);

// The complete XMP packet, in UTF-8.
QByteArray XmpPacket(const PdfDocumentFacts& facts);

// "D:YYYYMMDDHHmmSS+HH'mm'", the document information's form of a date.
QByteArray PdfDateText(const QDateTime& time);
// The XMP form of the same instant.
QString XmpDateText(const QDateTime& time);

// The text entries of the document information by key ("Title",
// "CreationDate", "GTS_PDFXVersion", ...); the name entry Trapped is False.
std::vector<std::pair<QByteArray, QString>> InfoTexts(const PdfDocumentFacts& facts);
