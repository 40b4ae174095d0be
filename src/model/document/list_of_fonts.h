#pragma once

#include "base/graphics/logfont.h"
#include "model/document/doc_resource.h"

// The card's fonts, element "FONT"; heights and widths in design units.
class ListOfFonts : public CDocResourceList<ListOfFonts> {
public:
    // The default font 0: height -16, weight 400, face "黑体".
    ListOfFonts();
    explicit ListOfFonts(const LOGFONTW& description);

    void WriteEntry(CXMLWriter& writer) const override;
    void ReadEntry(CXMLReader& reader) override;
    // The element's children into this entry.
    void ReadBody(CXMLReader& reader);

    LOGFONTW font;

protected:
    bool SameEntry(const ListOfFonts& other) const override;
};

// The default font description of a new card.
LOGFONTW DefaultCardFont();
