#pragma once

#include "document/card_document.h"

class COrvikMultiDoc;
class CXMLReader;

// Reads one card element into card (name, details, grid, options and, also
// without details, resources) and its objects into objects, detached from
// the card. Unless positioned, first finds the card element, inside the
// root if there is one, and refuses anything else with message 1004.
// Returns whether at least one object was read.
bool ReadCard(COrvikDoc& card, CXMLReader& reader, bool withDetails, bool positioned,
              COrvikDoc::ObjectList& objects);

// Replaces the design's cards with those of the file: a root with card
// elements, or a single card element with at least one object. Anything
// else is refused with message 1004.
bool ReadDesign(COrvikMultiDoc& design, CXMLReader& reader);
