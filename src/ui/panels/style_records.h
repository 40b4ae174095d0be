// The style records that the line and shape panels edit: plain copies of a
// line-style and a fill-style entry, added to the card's lists on apply.
#pragma once

#include "base/colour/cmyk_colour.h"
#include "base/colour/screen_colour.h"

class COrvikDoc;

struct LineStyleRecord {
    int lineStyle = 0;
    int thickness = 0;
    ScreenColour displayColour;
    int flag = 0;
    CmykColour colour;
};

struct FillStyleRecord {
    int fillIndex = 0;
    ScreenColour displayColour;
    CmykColour colour;
};

LineStyleRecord LineStyleOf(const COrvikDoc& card, int index);
FillStyleRecord FillStyleOf(const COrvikDoc& card, int index);
// The index of an equal entry added while editing, or of a new entry.
int AddLineStyle(COrvikDoc& card, const LineStyleRecord& record);
int AddFillStyle(COrvikDoc& card, const FillStyleRecord& record);
