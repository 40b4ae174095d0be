#pragma once

#include <QByteArray>

#include <memory>

class COrvikDoc;
class QMimeData;

// One card element with the card's details and the resources its objects
// use, and the selected objects, or every object when none is selected.
QByteArray CopyDesignData(COrvikDoc& card);

// What a copy puts on the clipboard: the design data, an SVG and a PNG of the
// same objects. Says "Cannot create enhanced metafile for the copy" when the
// vector picture could not be made, and carries the rest regardless.
std::unique_ptr<QMimeData> MakeCopyMimeData(COrvikDoc& card);
