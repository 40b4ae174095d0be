#pragma once

#include "model/document/design_geometry.h"

#include <QByteArray>
#include <QImage>

class COrvikDoc;

// The pictures that a copy puts on the clipboard beside the design data: the
// selected objects in selection order, or, with nothing selected, every
// object and the design frame.
// Both show ExportBox: the selected objects' corners, or the page, grown by
// 10 units to the right and at the bottom.

// An SVG recording, 1/127 inch to the design unit; empty when it could not be
// made.
QByteArray RenderCopySvg(const COrvikDoc& card);

// A picture at 300 pixels to the inch on white; null when too large.
QImage RenderCopyImage(const COrvikDoc& card);
