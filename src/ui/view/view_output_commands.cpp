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

} // namespace

// Works only when the view has a current card. The curves format writes the whole design through
// WriteToFile, turning text into outlines, and reports a failure only when it comes with a reason.
// A picture goes either to one file per card, from card 1 to the last, or to a single PNG of the
// current card.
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
    // A positive dpi takes precedence: the scaling percent comes from ScalingForDpi. With dpi 0
    // the dialog's scaling percent is used as it stands.
    const PngExportOptions options{.scalingPercent = dialog.dpi > 0
                                                         ? ScalingForDpi(dialog.dpi)
                                                         : static_cast<double>(dialog.scaling),
                                     .turn = dialog.turn};
    const bool written =
        dialog.allCards
            ? WriteCardPictures(design, 1, design.CardCount(), dialog.fileName, true, options,
                                [&problem](const CardPictureResult& result) {
                                    // Only the first card's problem is kept, so a failure across
                                    // several cards gives one message.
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

// Returns true only when at least one sheet was printed. The defaults for scale and
// black-and-white come from the stored settings, and the card range comes from printAllCards. Only
// kCommandPrint shows the program's own dialog, whose choices replace these options and are
// carried into the next print through printAllCards. Direct printing asks for a printer only when
// there is no default printer and no output file.
bool COrvikView::PrintWith(QPrinter& printer, CommandId commandId) {
    MakeEditToolCurrent();
    const COrvikDoc* card = Card();
    if (card == nullptr) {
        return false;
    }
    // A page whose shape IsPortraitPage accepts prints portrait; any other prints landscape.
    const QPageLayout::Orientation orientation =
        IsPortraitPage(card->details.pageWidth, card->details.pageHeight)
            ? QPageLayout::Portrait
            : QPageLayout::Landscape;
    printer.setPageOrientation(orientation);
    const COrvikRegistry settings;
    PrintOptions options{.scalePercent = settings.GetPrintScaleFactor(),
                         .monochrome = settings.GetPrintBandW(),
                         .allCards = printAllCards};
    if (commandId == kCommandPrint) {
        CSpecialPrintDlg dialog(&printer, card->details.pageWidth, card->details.pageHeight, this);
        dialog.SetWhichCards(printAllCards ? CSpecialPrintDlg::kAllCards
                                           : CSpecialPrintDlg::kCurrentCard);
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        printAllCards = dialog.whichCards == CSpecialPrintDlg::kAllCards;
        // Applied again after the dialog, so the printer keeps the page's orientation whatever the
        // dialog left set.
        printer.setPageOrientation(orientation);
        options = PrintOptions{.scalePercent = dialog.scale,
                               .monochrome = dialog.blackAndWhite,
                               .allCards = printAllCards,
                               .sheets = dialog.sheets};
    } else if (commandId == kCommandPrintDirect && QPrinterInfo::defaultPrinter().isNull() &&
               printer.outputFileName().isEmpty()) {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
    }
    // A printer makes the copies itself; a file gets each one printed.
    if (!printer.supportsMultipleCopies()) {
        options.copies = printer.copyCount();
        options.collate = printer.collateCopies();
    }
    int sheets = 0;
    // The preview asks for a paint each time it redraws. `sheets` keeps the count from the last
    // paint, and the references stay valid because exec blocks until the preview closes.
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
