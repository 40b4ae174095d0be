// The preflight: every check on every object of a card or a design, on the
// model alone, for the program's list, the print PDF and the command line.
#pragma once

#include "carddata/preflight/preflight_finding.h"
#include "carddata/preflight/preflight_limits.h"

class COrvikDoc;
class COrvikMultiDoc;

// The findings of one card, which has the index cardIndex in its design, in
// the order of its objects (bottom first). A check reports an object once,
// even when several members of a group fail it. The program and the command
// line pass PreflightLimitsFromSettings.
PreflightFindings PreflightCard(const COrvikDoc& card, int cardIndex,
                                const PreflightLimits& limits);

// The findings of every card in tab order.
PreflightFindings PreflightDesign(const COrvikMultiDoc& design, const PreflightLimits& limits);

bool HasErrors(const PreflightFindings& findings);
