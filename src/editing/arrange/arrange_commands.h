#pragma once

#include "model/document/command_ids.h"

struct CommandState;
class COrvikDoc;

// The arrange commands on a card's selection: alignment, distribution and
// equal size against the reference object (the one selected last), stacking
// order and grouping. Alignment, distribution and equal size record every
// selected object into the current undo level and move or size the others
// through Shift and Resize, without snapping or rounding.

enum class Alignment { Left, Right, Top, Bottom, CentreHorizontally, CentreVertically };
enum class Axis { Horizontal, Vertical };
enum class SameSize { Width, Height, WidthAndHeight };

void AlignSelection(COrvikDoc& card, Alignment alignment);
// Keeps the first and last object (by their near edge, equal edges in
// selection order) and spaces the others with equal gaps; needs two objects.
void DistributeSelection(COrvikDoc& card, Axis axis);
void SizeSelectionLikeReference(COrvikDoc& card, SameSize size);

// Carries out an arrange command by its id; false for other ids.
bool RunArrangeCommand(COrvikDoc& card, CommandId commandId);
// The enabled state of an arrange command; false for other ids.
bool UpdateArrangeCommand(const COrvikDoc& card, CommandId commandId, CommandState& state);
