#pragma once

#include "model/document/card_document.h"

class InfoMap;

// Writes the values of map into the card's text fields: every text object
// whose name is a key of map gets that value as its text (an empty value
// empties it) and is repainted. Other objects keep their text. Records no
// undo step and leaves the modified flag alone.
void ApplyCurrentInfo(COrvikDoc& card, const InfoMap& map);

// Merges the objects read from a template file into card, as one undo
// level. The card's "_tmpl" objects are deleted; the template's objects are
// added in their order below the card's remaining objects. A named text
// field of the template takes, first found first, the text of the card's
// text field of the same name (which it replaces in place), else map's value
// for its name, else its own text when keepTemplateText, else nothing. The
// caller keeps templateObjects, whose texts the merge changes; the card
// receives copies.
void ApplyTemplate(COrvikDoc& card, const COrvikDoc::ObjectList& templateObjects,
                   const InfoMap& map, bool keepTemplateText);
