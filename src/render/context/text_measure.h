// Measuring texts in a card's fonts.
#pragma once

#include "model/document/design_geometry.h"

#include <QString>

class COrvikDoc;
struct LOGFONTW;

// Width and height in design units of a text (backticks not counted) in the
// card's font with the given index, measured at print resolution.
DesignPoint MeasureText(const COrvikDoc& card, int fontIndex, const QString& text);
// The same in a stored font record (heights and widths in design units).
DesignPoint MeasureText(const LOGFONTW& font, const QString& text);
