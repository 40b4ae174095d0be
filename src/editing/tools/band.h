#pragma once

#include "model/document/design_geometry.h"

class CContext;

// The dashed black box of the edit tool's rubber band and of the block
// tools, not filled.
void DrawBand(CContext& context, const DesignRect& band);
