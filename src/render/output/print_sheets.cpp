#include "render/output/print_sheets.h"

#include "base/graphics/device_context.h"
#include "model/document/card_document.h"
#include "model/document/design_transform.h"
#include "model/document/multi_card_document.h"
#include "render/context/context.h"
#include "render/context/design_frame.h"

#include <QPagedPaintDevice>

PrinterPaper PaperOf(const QPagedPaintDevice& device) {
    return PrinterPaper{static_cast<double>(device.widthMM()),
                        static_cast<double>(device.heightMM())};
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
    const COrvikDoc* current = design.ActiveCard();
    if (current == nullptr) {
        return 0;
    }
    const PrinterPaper paper = PaperOf(device);
    const int cardCount = design.CardCount();
    const SheetCounts counts =
        CountSheets(current->details.pageWidth, current->details.pageHeight,
                    options.scalePercent, paper, cardCount, options.allCards);
    if (counts.sheets <= 0) {
        return 0;
    }
    // One painter for the whole job: ending it ends the job.
    DeviceContext sheets(device);
    DesignTransform transform;
    transform.SetZoom(PrintZoom(device.logicalDpiX(), options.scalePercent));
    for (int sheet = 1; sheet <= counts.sheets; ++sheet) {
        if (sheet > 1 && !device.newPage()) {
            return sheet - 1;
        }
        const SheetPlace place = PlaceSheet(sheet, counts, cardCount, options.allCards,
                                            design.ActiveIndex(), paper, options.scalePercent);
        transform.SetOrigin(place.origin.x, place.origin.y);
        PaintPrintSheet(sheets, *design.Card(place.card), transform, options.monochrome);
    }
    return counts.sheets;
}
