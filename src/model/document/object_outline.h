// Texts turned into outline shapes, for the card's convert-to-curves
// command. The conversion needs the drawing context, which lies above the
// document, so the objects layer installs it at start-up
// (ProcessHooks::outlineMaker).
#pragma once

#include "model/document/drawing_object.h"

#include <memory>

// The outline shape of a text object; none until a maker is installed or
// when the text yields no outline.
std::unique_ptr<CDrawingObject> MakeOutline(CDrawingObject& text);
