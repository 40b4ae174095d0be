/*
 * Reads, writes and compares font entries, each a LOGFONTW description. A new entry starts from
 * the default card font, and reading overwrites only the fields whose elements appear. Fields that
 * are never written, such as the clip precision and the pitch, come back from the default when
 * read.
 */
#include "model/document/list_of_fonts.h"

#include "base/streams/resource_reading.h"
#include "base/streams/xml_writer.h"

LOGFONTW DefaultCardFont() {
    LOGFONTW font;
    // A negative height follows the LOGFONT convention of a character height rather than a cell
    // height.
    font.lfHeight = -16;
    font.lfWeight = 400;
    font.lfClipPrecision = 16;
    font.lfPitchAndFamily = 32;
    SetFaceName(font, QStringLiteral("黑体"));
    return font;
}

ListOfFonts::ListOfFonts() : font(DefaultCardFont()) {}

ListOfFonts::ListOfFonts(const LOGFONTW& description) : font(description) {}

// Only the eight fields that WriteEntry writes take part; escapement, orientation and the
// precision and pitch fields are ignored.
bool ListOfFonts::SameEntry(const ListOfFonts& other) const {
    const LOGFONTW& a = font;
    const LOGFONTW& b = other.font;
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline &&
           a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           FaceNameOf(a) == FaceNameOf(b);
}

void ListOfFonts::WriteEntry(CXMLWriter& writer) const {
    // Each field is widened to int, so the byte-sized flags are written as numbers rather than as
    // characters.
    writer.WriteTextElement("HEIGHT", static_cast<int>(font.lfHeight));
    writer.WriteTextElement("WIDTH", static_cast<int>(font.lfWidth));
    writer.WriteTextElement("WEIGHT", static_cast<int>(font.lfWeight));
    writer.WriteTextElement("ITALIC", static_cast<int>(font.lfItalic));
    writer.WriteTextElement("UNDERLINE", static_cast<int>(font.lfUnderline));
    writer.WriteTextElement("STRIKEOUT", static_cast<int>(font.lfStrikeOut));
    writer.WriteTextElement("CHARSET", static_cast<int>(font.lfCharSet));
    writer.WriteTextElement("FACENAME", FaceNameOf(font));
}

void ListOfFonts::ReadBody(CXMLReader& reader) {
    ForEachChildElement(reader, [&](const QString& name) {
        if (name == QLatin1String("HEIGHT")) {
            reader.ReadText(font.lfHeight);
            // Height and width from the file pass through ClampedFontUnits; the weight and the
            // flags are taken as read.
            font.lfHeight = ClampedFontUnits(font.lfHeight);
        } else if (name == QLatin1String("WIDTH")) {
            reader.ReadText(font.lfWidth);
            font.lfWidth = ClampedFontUnits(font.lfWidth);
        } else if (name == QLatin1String("WEIGHT")) {
            reader.ReadText(font.lfWeight);
        } else if (name == QLatin1String("ITALIC")) {
            reader.ReadText(font.lfItalic);
        } else if (name == QLatin1String("UNDERLINE")) {
            reader.ReadText(font.lfUnderline);
        } else if (name == QLatin1String("STRIKEOUT")) {
            reader.ReadText(font.lfStrikeOut);
        } else if (name == QLatin1String("CHARSET")) {
            reader.ReadText(font.lfCharSet);
        } else if (name == QLatin1String("FACENAME")) {
            QString face;
            reader.ReadText(face);
            SetFaceName(font, face);
        }
    });
}

void ListOfFonts::ReadEntry(CXMLReader& reader) {
    // Default-constructed, so missing elements keep the default font's values.
    auto entry = std::make_unique<ListOfFonts>();
    entry->ReadBody(reader);
    Add(std::move(entry), ReadEntryId(reader));
}
