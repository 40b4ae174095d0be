// The page frames a card draws over its objects.
#pragma once

class COrvikDoc;
class CContext;

// Two card-face outlines, each with an inner line 1 mm inside and corner
// ticks, in a one-pixel black pen; nothing when the card hides its design
// rulers.
void DrawDesignFrame(const COrvikDoc& card, CContext& context);
