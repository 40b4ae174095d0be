/*
 * Reads, writes and compares line-style entries. Reading repairs an out-of-range style or
 * thickness only after all children are taken, so element order does not matter.
 */
#include "model/document/list_of_styles.h"

#include "base/colour/colour_service.h"
#include "base/streams/resource_reading.h"
#include "base/streams/xml_writer.h"
#include "model/document/resource_colours.h"

ListOfStyles::ListOfStyles(int style, int lineThickness, CmykColour inks, int flagValue)
    : lineStyle(style), thickness(lineThickness), displayColour(ScreenColourOf(inks)),
      flag(flagValue), colour(inks) {}

// All four stored values take part; displayColour is left out because it follows colour.
bool ListOfStyles::SameEntry(const ListOfStyles& other) const {
    return lineStyle == other.lineStyle && thickness == other.thickness && colour == other.colour &&
           flag == other.flag;
}

void ListOfStyles::WriteEntry(CXMLWriter& writer) const {
    writer.WriteTextElement("STYLE", lineStyle);
    writer.WriteTextElement("CMYK", XmlColour{colour.value});
    writer.WriteTextElement("THICKNESS", thickness);
    writer.WriteTextElement("FLAG", flag);
}

void ListOfStyles::ReadBody(CXMLReader& reader) {
    // Colour elements are handled by the reader bound to both colour and displayColour.
    ResourceColourReader colours{colour, displayColour};
    ForEachChildElement(reader, [&](const QString& name) {
        if (name == QLatin1String("STYLE")) {
            reader.ReadText(lineStyle);
        } else if (colours.Read(reader, name)) {
        } else if (name == QLatin1String("THICKNESS")) {
            reader.ReadText(thickness);
        } else if (name == QLatin1String("FLAG")) {
            reader.ReadText(flag);
        }
    });
    // A style of 9 or -1 becomes 0.
    if (lineStyle < 0 || lineStyle > kLineStyleNone) {
        lineStyle = 0;
    }
    // A thickness of 0 or -5 becomes 1, not the default 762.
    if (thickness <= 0) {
        thickness = 1;
    }
}

void ListOfStyles::ReadEntry(CXMLReader& reader) {
    auto entry = std::make_unique<ListOfStyles>();
    entry->ReadBody(reader);
    Add(std::move(entry), ReadEntryId(reader));
}
