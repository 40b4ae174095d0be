/*
 * Prints a design on a paged device as vectors: PrintDesign sizes the job from the active card's
 * page, asks PlaceSheet for each chosen sheet's card and origin, points one transform at that
 * origin and has PaintPrintSheet draw the card through a CContext. Sets, sheets and copies are
 * walked in one loop nest, each painted on a page of its own.
 */
#include "render/output/print_sheets.h"

#include "base/graphics/device_context.h"
#include "model/document/card_document.h"
#include "model/document/design_transform.h"
#include "model/document/multi_card_document.h"
#include "render/context/context.h"
#include "render/context/design_frame.h"

#include <QPagedPaintDevice>

#include <algorithm>

PrinterPaper PaperOf(const QPagedPaintDevice& device) {
    return PrinterPaper{static_cast<double>(device.widthMM()),
                        static_cast<double>(device.heightMM())};
}

double FitScaleOn(const QPagedPaintDevice& device, double pageWidth, double pageHeight) {
    const PrinterPaper paper = PaperOf(device);
    return FitScale(pageWidth, pageHeight, std::max(paper.horizontalMm, paper.verticalMm),
                    std::min(paper.horizontalMm, paper.verticalMm));
}

void PaintPrintSheet(DeviceContext& device, const COrvikDoc& card,
                     const DesignTransform& transform, bool monochrome) {
    CContext context(device, transform);
    context.monochrome = monochrome ? 1 : 0;
    for (const auto& object : card.Objects()) {
        if (!object->IsGuideRuler()) {
            object->Draw(context, ObjectDrawMode::kNormal);
        }
    }
    DrawDesignFrame(card, context);
}

int PrintDesign(QPagedPaintDevice& device, const COrvikMultiDoc& design,
                const PrintOptions& options) {
    // Sheets are counted by this card's page even when every card is printed.
    const COrvikDoc* current = design.ActiveCard();
    if (current == nullptr) {
        return 0;
    }
    const PrinterPaper paper = PaperOf(device);
    const int cardCount = design.CardCount();
    const SheetCounts counts =
        CountSheets(current->details.pageWidth, current->details.pageHeight,
                    options.scalePercent, paper, cardCount, options.allCards);
    // Nothing is printed when the job has no sheets or the first requested sheet lies past its
    // end, for example sheets 5 to 6 of a 4-sheet job.
    if (counts.sheets <= 0 ||
        (!options.sheets.isEmpty() && options.sheets.firstPage() > counts.sheets)) {
        return 0;
    }
    const auto chosen = [&options](int sheet) {
        return options.sheets.isEmpty() || options.sheets.contains(sheet);
    };
    // One painter for the whole job: ending it ends the job.
    DeviceContext pages(device);
    DesignTransform transform;
    // The zoom is set once for the job; only the origin changes from sheet to sheet.
    transform.SetZoom(PrintZoom(device.logicalDpiX(), options.scalePercent));
    const int copies = std::max(1, options.copies);
    // With 2 copies of sheets 1 and 2, collating prints 1, 2, 1, 2 as two sets; otherwise one set
    // prints 1, 1, 2, 2.
    const int sets = options.collate ? copies : 1;
    const int copiesOfEachSheet = options.collate ? 1 : copies;
    int printed = 0;
    for (int set = 0; set < sets; ++set) {
        for (int sheet = 1; sheet <= counts.sheets; ++sheet) {
            if (!chosen(sheet)) {
                continue;
            }
            const SheetPlace place =
                PlaceSheet(sheet, counts, cardCount, options.allCards, design.ActiveIndex(), paper,
                           options.scalePercent);
            transform.SetOrigin(place.origin.x, place.origin.y);
            for (int copy = 0; copy < copiesOfEachSheet; ++copy) {
                // A new page before every sheet but the first; a failed newPage ends the job and
                // returns the pages printed so far.
                if (printed > 0 && !device.newPage()) {
                    return printed;
                }
                PaintPrintSheet(pages, *design.Card(place.card), transform, options.monochrome);
                ++printed;
            }
        }
    }
    return printed;
}
