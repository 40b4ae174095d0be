// A print job on a paged device (a printer, a PDF file): every sheet of the
// current card's page, or of every card, at a scale, drawn as vectors.
#pragma once

#include "render/output/print_layout.h"

class COrvikDoc;
class COrvikMultiDoc;
class QPagedPaintDevice;
class DeviceContext;
struct DesignTransform;

struct PrintOptions {
    double scalePercent = 100.0;
    bool monochrome = false; // every pen and brush black
    bool allCards = true;
};

// The paper as the device reports it, in whole millimetres.
PrinterPaper PaperOf(const QPagedPaintDevice& device);

// One sheet: every object of the card in list order, unselected, except
// guide rulers, and then the design frame; no background, page shading or
// grid.
void PaintPrintSheet(DeviceContext& device, const COrvikDoc& card,
                     const DesignTransform& transform, bool monochrome);

// Counts the sheets by the current card's page, then places and paints each
// on a page of its own. Returns the number of sheets printed; 0 when there
// is nothing to print.
int PrintDesign(QPagedPaintDevice& device, const COrvikMultiDoc& design,
                const PrintOptions& options);
