#pragma once

#include "model/document/design_geometry.h"

class COrvikDoc;
class CDrawingObject;

// How near a click must come to an object to pick it: 15 units (3 mm).
inline constexpr double kPickDistance = 15.0;

// The object nearest to p by DistanceTo, when it lies within the pick
// distance; among equal distances the one drawn on top. Null for none.
CDrawingObject* ObjectUnderPoint(const COrvikDoc& card, DesignPoint p);
