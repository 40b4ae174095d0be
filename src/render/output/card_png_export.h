// A card as a PNG picture: the whole page, or only the selected objects, at
// a scaling of the design's 127 pixels to the inch.
#pragma once

#include "base/graphics/dib_section.h"
#include "model/document/design_geometry.h"

#include <QString>

class CContext;
class COrvikDoc;
class QIODevice;

struct PngExportOptions {
    double scalingPercent = 100.0; // 100 %: one pixel a design unit
    bool monochrome = false;
    // A quarter turn clockwise: the card's top edge becomes the right edge,
    // width and height exchanged.
    bool turn = false;
    // 256 colours in a palette, for template thumbnails; else 8-bit RGB.
    bool palette = false;
};

// The part of the card that is exported: the box of the selected objects'
// corners, or the page; 10 design units more at the right and the bottom.
DesignRect ExportBox(const COrvikDoc& card);

// The selected objects in selection order, or every object in list order and
// then the design frame, all unselected.
void DrawExportedObjects(const COrvikDoc& card, CContext& context);

// The picture on white: the selected objects in selection order, or every
// object in list order and then the design frame, all unselected. Empty when
// the box gives no pixel or too many.
DibSection RenderExportPicture(const COrvikDoc& card, const PngExportOptions& options);

// Width and height exchanged; the pixel at the top-left goes to the
// top-right.
DibSection TurnQuarterClockwise(const DibSection& picture);

// The PNG with no ancillary chunk. False when there is nothing to write or
// writing fails.
bool WriteCardPng(const COrvikDoc& card, const PngExportOptions& options, QIODevice& output);

// The file at path is replaced only by a complete picture flushed to disk;
// false, with the reason in problem, when it cannot be, the previous file
// then left as it was and no temporary file beside it.
bool ExportPng(const COrvikDoc& card, const QString& path, const PngExportOptions& options,
               QString* problem = nullptr);

// The second half of ExportPng: a picture that RenderExportPicture drew,
// encoded and saved as ExportPng saves it. Touches no card, so that it may
// run on another thread while the next card is drawn.
bool SaveExportPicture(const DibSection& picture, const QString& path, bool palette,
                       QString* problem = nullptr);

// The name with everything from the last "." of its file name on replaced
// by extension; unchanged when the file name has no ".". A "." in a folder
// name is no extension.
QString ReplaceExtension(const QString& name, const QString& extension);
// The export's default name: the design's path with extension (".png"), or
// "output" + extension for a design without one (never saved).
QString ExportFileName(const QString& designPath, const QString& extension);
