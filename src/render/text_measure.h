// Measuring texts in a card's fonts.
#pragma once

#include "document/design_geometry.h"

#include <QString>

class COrvikDoc;

// Width and height in design units of a text (backticks not counted) in the
// card's font with the given index, measured at print resolution.
DesignPoint MeasureText(const COrvikDoc& card, int fontIndex, const QString& text);
