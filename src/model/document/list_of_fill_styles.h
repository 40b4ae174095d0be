/*
 * Declares a card's fill-style entries and the index range they use, from -1 for none to 6 for the
 * last hatch.
 */
#pragma once

#include "base/colour/cmyk_colour.h"
#include "base/colour/screen_colour.h"
#include "model/document/doc_resource.h"

// Reading maps any index outside kFillNone..kLastHatchFill to kFillNone.
inline constexpr int kFillNone = -1;
inline constexpr int kFillSolid = 0;
inline constexpr int kLastHatchFill = 6;

// The card's fill styles, element "FILL".
class ListOfFillStyles : public CDocResourceList<ListOfFillStyles> {
public:
    ListOfFillStyles() = default;
    // Computes displayColour from inks once, at construction.
    ListOfFillStyles(int fill, CmykColour inks);

    void WriteEntry(CXMLWriter& writer) const override;
    void ReadEntry(CXMLReader& reader) override;
    void ReadBody(CXMLReader& reader);

    int fillIndex = kFillNone;      // -1 none, 0 solid, 1..6 hatch
    ScreenColour displayColour;     // derived from colour
    CmykColour colour{0xFF000000};

protected:
    bool SameEntry(const ListOfFillStyles& other) const override;
};
