/*
 * Reads, writes and compares fill-style entries; the index of an entry that was read is forced
 * into the known range.
 */
#include "model/document/list_of_fill_styles.h"

#include "base/colour/colour_service.h"
#include "base/streams/resource_reading.h"
#include "base/streams/xml_writer.h"
#include "model/document/resource_colours.h"

ListOfFillStyles::ListOfFillStyles(int fill, CmykColour inks)
    : fillIndex(fill), displayColour(ScreenColourOf(inks)), colour(inks) {}

// Two no-fill entries match whatever their colours; any other pair needs the same index and the
// same CMYK value.
bool ListOfFillStyles::SameEntry(const ListOfFillStyles& other) const {
    if (fillIndex == kFillNone && other.fillIndex == kFillNone) {
        return true;
    }
    return fillIndex == other.fillIndex && colour == other.colour;
}

void ListOfFillStyles::WriteEntry(CXMLWriter& writer) const {
    writer.WriteTextElement("INDEX", fillIndex);
    writer.WriteTextElement("CMYK", XmlColour{colour.value});
}

void ListOfFillStyles::ReadBody(CXMLReader& reader) {
    // Colour children go to the reader bound to both colour fields, keeping displayColour in step
    // with colour.
    ResourceColourReader colours{colour, displayColour};
    ForEachChildElement(reader, [&](const QString& name) {
        if (name == QLatin1String("INDEX")) {
            reader.ReadText(fillIndex);
        } else if (colours.Read(reader, name)) {
        }
    });
    // Checked after all children, so element order does not matter; an index of 7 or -2 becomes
    // -1.
    if (fillIndex < kFillNone || fillIndex > kLastHatchFill) {
        fillIndex = kFillNone;
    }
}

void ListOfFillStyles::ReadEntry(CXMLReader& reader) {
    auto entry = std::make_unique<ListOfFillStyles>();
    entry->ReadBody(reader);
    Add(std::move(entry), ReadEntryId(reader));
}
