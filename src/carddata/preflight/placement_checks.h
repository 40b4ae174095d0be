// The checks of where objects lie against the print geometry of their card:
// the bleed, the trim and the safe zone inside it, as the print PDF cuts
// the card's faces.
#pragma once

#include "carddata/preflight/check_result.h"
#include "carddata/preflight/preflight_limits.h"
#include "render/pdf/pdf_layout.h"

#include <vector>

class CDrawingObject;
class COrvikDoc;

// The faces of the card's page that the print PDF makes.
std::vector<CardFace> PrintFacesOf(const COrvikDoc& card);

// An object that no face's bleed touches: it will not print.
CheckOutcome CheckOutsideBleed(const CDrawingObject& object, const std::vector<CardFace>& faces);

// A shape or picture that crosses the trim of a face on a side where it
// stops short of the bleed edge: the cut shows a sliver of paper.
CheckOutcome CheckCutByTrim(const CDrawingObject& object, const std::vector<CardFace>& faces);

// A text whose drawn box runs out over the trim of its face.
CheckOutcome CheckOverflow(const CDrawingObject& object, const std::vector<CardFace>& faces);

// An object inside the trim but nearer to it than the safe zone allows; a
// background, which runs into the bleed, is meant to reach the trim.
CheckOutcome CheckSafeZone(const CDrawingObject& object, const std::vector<CardFace>& faces,
                           const PreflightLimits& limits);
