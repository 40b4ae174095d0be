#pragma once

#include "base/streams/file_problem.h"
#include "model/design_format/design_budget.h"
#include "model/document/card_document.h"

class COrvikMultiDoc;
class CXMLReader;

// Reads one card element into card (name, details, grid, options and, also
// without details, resources) and its objects into objects, detached from
// the card. Unless positioned, first finds the card element, inside the
// root if there is one, and refuses anything else, and a document cut short
// or damaged, or past a budget of what a design may hold (objects and
// texts, see DesignBudget), with the message of its problem. Returns
// whether at least one object was read.
bool ReadCard(COrvikDoc& card, CXMLReader& reader, bool withDetails, bool positioned,
              COrvikDoc::ObjectList& objects);

// Replaces the design's cards with those of the file: a root with card
// elements, or a single card element with at least one object. Shows no
// message: problem (when given) says why anything else is refused, or, with
// FileFailure::Damaged after a true result, that the document was cut short
// or damaged and the design holds only the cards read before the fault. A
// design past a budget of what a design may hold (DesignBudget) is not read
// at all: the result is false, with no card, and problem says which budget;
// with the budgets lifted it is read whole.
bool ReadDesign(COrvikMultiDoc& design, CXMLReader& reader, FileProblem* problem = nullptr,
                Budgets budgets = Budgets::Kept);

// Why the document under reader holds no design this version can read: an
// empty file, a design of a later version (by the version that the comment
// before the root names), a design cut short before its first card, or
// something that is not a design.
FileProblem UnreadableDesignProblem(const CXMLReader& reader);
