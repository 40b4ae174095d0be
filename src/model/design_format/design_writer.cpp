/*
 * Writes a design as XML: first a comment, then the root element, an optional template thumbnail
 * and one element per card. WriteCard first has every object mark the resources it uses, then
 * writes only those resource tables, with font tables only when texts stay text, followed by
 * options and objects. CardDetail and ObjectChoice narrow a card to objects only or to the
 * selection for partial writes. WriteDesign turns any std::exception from the writer into either a
 * problem string or a user message, and returns false.
 */
#include "model/design_format/design_writer.h"

#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "base/services/version.h"
#include "base/streams/xml_writer.h"
#include "model/design_format/design_elements.h"
#include "model/design_format/template_thumbnail.h"
#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"

#include <exception>

namespace {

void WriteDetails(const COrvikDoc& card, CXMLWriter& writer) {
    const CardDetails& details = card.details;
    writer.OpenElement("DETAILS");
    writer.OpenElement("Size");
    writer.WriteAttribute("width", details.pageWidth);
    writer.WriteAttribute("height", details.pageHeight);
    writer.CloseElement();
    writer.OpenElement("GUIDES");
    writer.WriteAttribute("horiz", details.horizRulerDivisions);
    writer.WriteAttribute("vert", details.vertRulerDivisions);
    writer.CloseElement();
    writer.WriteTextElement("TITLE", details.title);
    writer.WriteTextElement("AUTHOR", details.author);
    writer.WriteTextElement("REVISION", details.revision);
    writer.WriteTextElement("DOCNUMBER", details.docNumber);
    writer.WriteTextElement("ORGANISATION", details.organisation);
    writer.WriteTextElement("SHEETS", details.sheets);
    // Two flags are packed into one number: bit 1 is showDetails and bit 2 is showDesignRulers.
    // Both on gives 3, and rulers only gives 2.
    writer.WriteTextElement("SHOWS",
                            (details.showDetails ? 1 : 0) | (details.showDesignRulers ? 2 : 0));
    writer.WriteTextElement("DATE", details.date);
    writer.OpenElement("GRID");
    writer.WriteAttribute("spacing", card.grid.spacing);
    writer.WriteAttribute("snap", card.grid.snap ? 1 : 0);
    writer.CloseElement();
    writer.CloseElement();
}

void WriteOptions(const CardOptions& options, CXMLWriter& writer) {
    writer.OpenElement("OPTIONS");
    writer.WriteTextElement("GRID", options.showGrid ? 1 : 0);
    writer.WriteTextElement("UNITS", options.units);
    // Every entry of the colour table is written: the card's own colour when it has one, otherwise
    // the table's built-in value. So the file always holds a full set of colours.
    for (const DrawingColourEntry& entry : DrawingColourTable()) {
        const auto found = options.drawingColours.find(entry.id);
        const ScreenColour colour =
            found != options.drawingColours.end() ? found->second : entry.builtIn;
        writer.WriteTextElement(entry.valueName, XmlColour{colour.value});
    }
    writer.CloseElement();
}

bool IsWritten(COrvikDoc& card, CDrawingObject& object, CardDetail detail, ObjectChoice choice) {
    const ObjectKind kind = object.KindCode();
    // Error markers are never written. Guide rulers are written only in a full card.
    if (kind == kKindErrorMarker || (kind == kKindRuler && detail != CardDetail::Full)) {
        return false;
    }
    return choice == ObjectChoice::All || card.IsSelected(&object);
}

} // namespace

QString DesignComment(const QString& versionText, const QString& webAddress) {
    // The address is a setting; a "--" in it would end the comment early.
    QString address = webAddress;
    // A single replace pass can leave a "--". For "---", replace turns the first pair into "-" and
    // leaves a "-" after it, giving "--" again, so the loop repeats until none is left.
    while (address.contains(QStringLiteral("--"))) {
        address.replace(QStringLiteral("--"), QStringLiteral("-"));
    }
    return QStringLiteral("This file was written by Corvessa ") + versionText +
           QStringLiteral("\nIf you wish to view this file go to ") + address +
           QStringLiteral(" to\ndownload a copy.");
}

void WriteCard(COrvikDoc& card, CXMLWriter& writer, CardDetail detail, ObjectChoice choice,
               TextForm texts) {
    // Marking runs over every object before any resource table is written, because the tables come
    // before the objects and WriteUsed writes only what was marked.
    for (const std::unique_ptr<CDrawingObject>& object : card.Objects()) {
        object->MarkUsedResources(texts);
    }
    // The UTF-8 bytes are held in tag so that the pointer from constData stays valid while
    // OpenElement uses it.
    const QByteArray tag = card.GetTag().toUtf8();
    writer.OpenElement(tag.constData());
    if (detail == CardDetail::Full) {
        writer.WriteTextElement("NAME", card.GetCardName());
        WriteDetails(card, writer);
    }
    CardOptions& options = card.options;
    // With any other TextForm, texts are written without fonts, so neither font table is written.
    if (texts == TextForm::Text) {
        options.fontResources.WriteUsed("FONTRESOURCE", writer);
        options.fonts.WriteUsed("FONT", writer);
    }
    options.styles.WriteUsed("STYLE", writer);
    options.fillStyles.WriteUsed("FILL", writer);
    options.metaFiles.WriteUsed("IMAGE", writer);
    if (detail == CardDetail::Full) {
        options.symbols.WriteUsed("SYMBOLDEF", writer);
        WriteOptions(options, writer);
    }
    for (const std::unique_ptr<CDrawingObject>& object : card.Objects()) {
        if (IsWritten(card, *object, detail, choice)) {
            object->WriteElement(writer, texts);
        }
    }
    writer.CloseElement();
}

bool WriteDesign(COrvikMultiDoc& design, CXMLWriter& writer, TextForm texts, PrintCheck check,
                 QString* problem) {
    if (check == PrintCheck::Warn) {
        QString warnings;
        // The message is shown only when there are warnings and their text is not empty.
        if (design.CollectPrintWarnings(warnings) != 0 && !warnings.isEmpty()) {
            ShowUserMessage(QStringLiteral("警告:\n") + warnings, MessageIcon::Warning);
        }
    }
    // The try block covers everything from the comment to the closing of the root. A throw in the
    // middle leaves a partial document in the stream.
    try {
        writer.WriteComment(DesignComment(VersionText(), COrvikRegistry().GetVendorSite()));
        writer.OpenElement(kRootElement);
        WriteThumbnail(design, writer);
        for (const std::unique_ptr<COrvikDoc>& card : design.Cards()) {
            WriteCard(*card, writer, CardDetail::Full, ObjectChoice::All, texts);
        }
        writer.CloseElement();
    } catch (const std::exception& failure) {
        const QString reason = QString::fromUtf8(failure.what());
        // With a problem pointer the reason is only handed back and nothing is shown. Without one
        // it is shown as an error.
        if (problem != nullptr) {
            *problem = reason;
        } else {
            ShowUserMessage(reason, MessageIcon::Error);
        }
        return false;
    }
    return true;
}
