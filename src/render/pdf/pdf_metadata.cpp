/*
 * Builds one set of document facts and writes them out in two forms: as the XMP packet and as the
 * text entries of the document information, so both carry the same title, tool, date, identifier
 * and PDF/X keys. NewDocumentFacts fills the facts once. XmpPacket and InfoTexts only read them,
 * and each formats the date through its own helper, XmpDateText or PdfDateText. The time is cut to
 * whole seconds when the facts are made, and neither date form shows more than seconds.
 */
#include "render/pdf/pdf_metadata.h"

#include "base/services/version.h"

#include <QUuid>

namespace {

// Escapes &, <, > and double quotes so that a title or tool name cannot break the packet's XML;
// the document information entries take the raw text instead.
QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// The version keys: the identification namespace of PDF/X-4, and for
// PDF/X-1a:2001 (older than XMP) the keys its readers look for.
QString VersionProperties(PdfXVersion version) {
    // Any value other than kX4 falls through to the X-1a pair, the same split that InfoTexts
    // makes.
    if (version == PdfXVersion::kX4) {
        return QStringLiteral("<pdfxid:GTS_PDFXVersion>PDF/X-4</pdfxid:GTS_PDFXVersion>\n");
    }
    return QStringLiteral("<pdfx:GTS_PDFXVersion>PDF/X-1:2001</pdfx:GTS_PDFXVersion>\n"
                          "<pdfx:GTS_PDFXConformance>PDF/X-1a:2001</pdfx:GTS_PDFXConformance>\n");
}

} // namespace

PdfDocumentFacts NewDocumentFacts(PdfXVersion version, const QString& title) {
    PdfDocumentFacts facts;
    facts.version = version;
    facts.title = title;
    facts.creatorTool = QStringLiteral("Corvessa ") + VersionText();
    // The producer is the same text as the creator tool, so both the XMP and the document
    // information name one program.
    facts.producer = facts.creatorTool;
    // Whole seconds: the document information holds no finer time.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // For example, 12:00:05.734 becomes 12:00:05.000.
    facts.written = now.addMSecs(-now.time().msec());
    // A new random UUID on each call; the packet writes it as both DocumentID and InstanceID.
    facts.documentId =
        QStringLiteral("uuid:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    return facts;
}

QByteArray PdfDateText(const QDateTime& time) {
    // Converted to UTC first, so the offset is always written as +00'00' whatever zone the input
    // carries: 14:30:09 at +02:00 becomes ...123009+00'00'.
    const QDateTime utc = time.toUTC();
    return QByteArrayLiteral("D:") + utc.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
           QByteArrayLiteral("+00'00'");
}

// The same UTC instant in ISO form; the example above gives ...T12:30:09+00:00.
QString XmpDateText(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QStringLiteral("+00:00");
}

QByteArray XmpPacket(const PdfDocumentFacts& facts) {
    // One date string fills all three XMP dates (%2 appears three times), because the facts hold a
    // single time. The version properties go in as %6 without escaping, because they are markup
    // made here.
    const QString date = XmpDateText(facts.written);
    const QString packet =
        QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                       "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "<rdf:Description rdf:about=\"\"\n"
                       " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
                       " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
                       " xmlns:xmpMM=\"http://ns.adobe.com/xap/1.0/mm/\"\n"
                       " xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\"\n"
                       " xmlns:pdfx=\"http://ns.adobe.com/pdfx/1.3/\"\n"
                       " xmlns:pdfxid=\"http://www.npes.org/pdfx/ns/id/\">\n"
                       "<dc:format>application/pdf</dc:format>\n"
                       "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt>"
                       "</dc:title>\n"
                       "<xmp:CreateDate>%2</xmp:CreateDate>\n"
                       "<xmp:ModifyDate>%2</xmp:ModifyDate>\n"
                       "<xmp:MetadataDate>%2</xmp:MetadataDate>\n"
                       "<xmp:CreatorTool>%3</xmp:CreatorTool>\n"
                       "<xmpMM:DocumentID>%4</xmpMM:DocumentID>\n"
                       "<xmpMM:InstanceID>%4</xmpMM:InstanceID>\n"
                       "<xmpMM:VersionID>1</xmpMM:VersionID>\n"
                       "<xmpMM:RenditionClass>default</xmpMM:RenditionClass>\n"
                       "<pdf:Producer>%5</pdf:Producer>\n"
                       "<pdf:Trapped>False</pdf:Trapped>\n"
                       "%6"
                       "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n"
                       "<?xpacket end=\"w\"?>")
            .arg(Escaped(facts.title), date, Escaped(facts.creatorTool),
                 Escaped(facts.documentId), Escaped(facts.producer),
                 VersionProperties(facts.version));
    // Encoded as UTF-8, so the U+FEFF in the packet's begin attribute is written as its UTF-8
    // bytes.
    return packet.toUtf8();
}

std::vector<std::pair<QByteArray, QString>> InfoTexts(const PdfDocumentFacts& facts) {
    // The date text is plain ASCII, so Latin-1 decoding gives back the same characters.
    const QString date = QString::fromLatin1(PdfDateText(facts.written));
    std::vector<std::pair<QByteArray, QString>> texts = {
        {"Title", facts.title},
        {"Creator", facts.creatorTool},
        {"Producer", facts.producer},
        {"CreationDate", date},
        {"ModDate", date},
    };
    // These keys mirror VersionProperties, so the info dictionary and the XMP packet name the same
    // version.
    if (facts.version == PdfXVersion::kX4) {
        texts.emplace_back("GTS_PDFXVersion", QStringLiteral("PDF/X-4"));
    } else {
        texts.emplace_back("GTS_PDFXVersion", QStringLiteral("PDF/X-1:2001"));
        texts.emplace_back("GTS_PDFXConformance", QStringLiteral("PDF/X-1a:2001"));
    }
    return texts;
}
