// Numbers typed into dialogs and panels are read as far as they go: the
// leading number of a text counts, the rest is ignored, and a text that does
// not begin with a number reads as 0.
#pragma once

#include <QString>

// Blanks, an optional sign, digits with an optional point and fraction, and
// an optional exponent.
double LeadingReal(const QString& text);
// Blanks, an optional sign and decimal digits; saturates at the int range.
int LeadingInteger(const QString& text);
// Whether the text begins with a number as LeadingReal reads it.
bool BeginsWithNumber(const QString& text);
