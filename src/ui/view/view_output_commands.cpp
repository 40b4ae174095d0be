// The view's output commands: export to a picture or to a design in curves,
// and printing.
#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "model/design_format/design_file.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/multi_card_document.h"
#include "render/output/card_picture_files.h"
#include "render/output/card_png_export.h"
#include "render/output/print_sheets.h"
#include "ui/view/export_dialog.h"
#include "ui/view/orvik_view.h"
#include "ui/view/print_dialog.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace {

void ReportNotWritten(const QString& reason) {
    ShowUserMessage(NotWrittenMessage(kMessageNotSaved, reason), MessageIcon::Warning);
}

// The fit scale on the default printer's paper, or on a 1024 x 768 mm sheet
// without one.
double FitScaleOnDefaultPrinter(const COrvikDoc& card) {
    double longSide = kNoPrinterLongMm;
    double shortSide = kNoPrinterShortMm;
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull() && printer.defaultPageSize().isValid()) {
        const QSizeF paper = printer.defaultPageSize().size(QPageSize::Millimeter);
        longSide = std::max(paper.width(), paper.height());
        shortSide = std::min(paper.width(), paper.height());
    }
    return FitScale(card.details.pageWidth, card.details.pageHeight, longSide, shortSide);
}

} // namespace

void COrvikView::ExportPicture() {
    MakeEditToolCurrent();
    COrvikDoc* card = Card();
    if (card == nullptr) {
        return;
    }
    CDlgExportPNG dialog(this);
    dialog.SetDesignPath(design.filePath);
    dialog.SetCardCount(design.CardCount());
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    QString problem;
    if (dialog.format == CDlgExportPNG::kFormatCurves) {
        if (!WriteToFile(design, dialog.fileName, TextForm::Outlines, PrintCheck::Warn,
                         &problem) &&
            !problem.isEmpty()) {
            ReportNotWritten(problem);
        }
        return;
    }
    const PngExportOptions options{.scalingPercent = dialog.dpi > 0
                                                         ? ScalingForDpi(dialog.dpi)
                                                         : static_cast<double>(dialog.scaling),
                                     .turn = dialog.turn};
    const bool written =
        dialog.allCards
            ? WriteCardPictures(design, 1, design.CardCount(), dialog.fileName, true, options,
                                [&problem](const CardPictureResult& result) {
                                    if (problem.isEmpty()) {
                                        problem = result.problem;
                                    }
                                })
            : ExportPng(*card, dialog.fileName, options, &problem);
    if (!written) {
        ReportNotWritten(problem);
        return;
    }
    ShowUserMessage(QStringLiteral("导出完成!"), MessageIcon::Information);
}

bool COrvikView::PrintWith(QPrinter& printer, int commandId) {
    MakeEditToolCurrent();
    const COrvikDoc* card = Card();
    if (card == nullptr) {
        return false;
    }
    const QPageLayout::Orientation orientation =
        IsPortraitPage(card->details.pageWidth, card->details.pageHeight)
            ? QPageLayout::Portrait
            : QPageLayout::Landscape;
    printer.setPageOrientation(orientation);
    if (commandId == kCommandPrint) {
        CSpecialPrintDlg dialog(&printer, FitScaleOnDefaultPrinter(*card), this);
        dialog.SetWhichCards(printAllCards ? CSpecialPrintDlg::kAllCards
                                           : CSpecialPrintDlg::kCurrentCard);
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        printAllCards = dialog.whichCards == CSpecialPrintDlg::kAllCards;
        printer.setPageOrientation(orientation);
        printer.setCopyCount(dialog.copies);
    } else if (commandId == kCommandPrintDirect && QPrinterInfo::defaultPrinter().isNull() &&
               printer.outputFileName().isEmpty()) {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
    }
    const COrvikRegistry settings;
    const PrintOptions options{.scalePercent = settings.GetPrintScaleFactor(),
                               .monochrome = settings.GetPrintBandW(),
                               .allCards = printAllCards};
    int sheets = 0;
    if (commandId == kCommandPrintPreview) {
        QPrintPreviewDialog preview(&printer, this);
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                [&](QPrinter* target) { sheets = PrintDesign(*target, design, options); });
        preview.exec();
    } else {
        sheets = PrintDesign(printer, design, options);
    }
    return sheets > 0;
}
