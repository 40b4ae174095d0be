// Texts turned into outline shapes, for the card's convert-to-curves
// command. The conversion needs the drawing context, which lies above the
// document, so the objects layer installs it at start-up.
#pragma once

#include "model/document/drawing_object.h"

#include <functional>
#include <memory>

// The outline shape of a text object, or none when it yields no outline.
using OutlineMaker = std::function<std::unique_ptr<CDrawingObject>(CDrawingObject&)>;
void SetOutlineMaker(OutlineMaker maker);
// None until a maker is installed.
std::unique_ptr<CDrawingObject> MakeOutline(CDrawingObject& text);
