#pragma once

#include "render/colour/cmyk_colour.h"
#include "render/colour/screen_colour.h"

// The inks for a screen colour read from an older file ("COLOR"), through
// the shared colour service when there is one.
CmykColour CmykFromScreenColour(ScreenColour colour);
