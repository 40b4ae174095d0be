#pragma once

#include "base/streams/xml_element_tree.h"
#include "model/document/doc_resource.h"

// Symbol definitions of the schematic heritage, element "SYMBOLDEF", kept
// whole as read. The head is a placeholder that is never written.
class ListOfSymbols : public CDocResourceList<ListOfSymbols> {
public:
    ListOfSymbols() = default;
    explicit ListOfSymbols(XmlElementTree body);

    void WriteEntry(CXMLWriter& writer) const override;
    void ReadEntry(CXMLReader& reader) override;

    // The element without its "id".
    XmlElementTree definition;

protected:
    bool SameEntry(const ListOfSymbols& other) const override;
};
