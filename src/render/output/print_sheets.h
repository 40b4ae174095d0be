// A print job on a paged device (a printer, a PDF file): every sheet of the
// current card's page, or of every card, at a scale, drawn as vectors.
#pragma once

#include "render/output/print_layout.h"

#include <QPageRanges>

class COrvikDoc;
class COrvikMultiDoc;
class QPagedPaintDevice;
class DeviceContext;
struct DesignTransform;

struct PrintOptions {
    double scalePercent = 100.0;
    bool monochrome = false; // every pen and brush black
    bool allCards = true;
    // Each chosen sheet this many times, for a device that cannot make
    // copies itself (a PDF file): one whole set after another when collated,
    // otherwise each sheet's copies together.
    int copies = 1;
    bool collate = true;
    // The sheets to print, numbered from 1 over the whole job; empty for all.
    QPageRanges sheets = {};
};

// The paper as the device reports it, in whole millimetres.
PrinterPaper PaperOf(const QPagedPaintDevice& device);

// The largest scale in percent at which one page of pageWidth by pageHeight
// design units fits on one sheet of the device.
double FitScaleOn(const QPagedPaintDevice& device, double pageWidth, double pageHeight);

// One sheet: every object of the card in list order, unselected, except
// guide rulers, and then the design frame; no background, page shading or
// grid.
void PaintPrintSheet(DeviceContext& device, const COrvikDoc& card,
                     const DesignTransform& transform, bool monochrome);

// Counts the sheets by the current card's page, then places and paints each
// chosen sheet, of every copy, on a page of its own. Returns the number of
// pages printed; 0 when there is nothing to print.
int PrintDesign(QPagedPaintDevice& device, const COrvikMultiDoc& design,
                const PrintOptions& options);
