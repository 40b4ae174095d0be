/*
 * Declares a card's line-style entries, with their style range, in which 5 means no line, and
 * their default thickness.
 */
#pragma once

#include "base/colour/cmyk_colour.h"
#include "base/colour/screen_colour.h"
#include "model/document/doc_resource.h"

inline constexpr int kLineStyleNone = 5;
inline constexpr int kDefaultLineThickness = 762; // ten-thousandths of a millimetre

// The card's line styles, element "STYLE".
class ListOfStyles : public CDocResourceList<ListOfStyles> {
public:
    ListOfStyles() = default;
    // flagValue defaults to 0; displayColour is computed from inks at construction.
    ListOfStyles(int style, int lineThickness, CmykColour inks, int flagValue = 0);

    void WriteEntry(CXMLWriter& writer) const override;
    void ReadEntry(CXMLReader& reader) override;
    void ReadBody(CXMLReader& reader);

    int lineStyle = 0; // 0..5, 5 no line
    // Used as is by new entries; a thickness of 0 or less that is read becomes 1 instead.
    int thickness = kDefaultLineThickness;
    ScreenColour displayColour; // derived from colour
    int flag = 0;
    CmykColour colour{0xFF000000};

protected:
    bool SameEntry(const ListOfStyles& other) const override;
};
