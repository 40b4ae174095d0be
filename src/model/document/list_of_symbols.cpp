#include "model/document/list_of_symbols.h"

#include "base/streams/xml_reader.h"

ListOfSymbols::ListOfSymbols(XmlElementTree body) : definition(std::move(body)) {}

bool ListOfSymbols::SameEntry(const ListOfSymbols& other) const {
    return definition == other.definition;
}

void ListOfSymbols::WriteEntry(CXMLWriter& writer) const {
    WriteElementContent(writer, definition);
}

void ListOfSymbols::ReadEntry(CXMLReader& reader) {
    XmlElementTree body = CaptureElement(reader);
    body.RemoveAttribute("id");
    // The list writes the element's name; an entry is its content, so that
    // an empty definition read back is the list's own empty head.
    body.name.clear();
    Add(std::make_unique<ListOfSymbols>(std::move(body)), ReadEntryId(reader));
}
