/*
 * Extends the platform print dialog with a tab of the program's own options and turns the user's
 * choices into public fields that the caller reads after the dialog returns. The constructor loads
 * black-and-white and scale from the settings and works out the fit scale on the printer as given.
 * Toggling the fit box swaps the scale field between the fit scale and the kept scale. accept
 * checks the typed scale, lets the platform dialog write its choices into the printer, then takes
 * the fit again on the chosen printer and copies scale, copies, sheet ranges and the card choice
 * into the fields, saving the scale.
 */
#include "ui/view/print_dialog.h"

#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "render/output/print_sheets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The highest sheet number a range can name.
constexpr int kMostSheets = 4095;

// A file has no edge that a printer cannot reach: its sheet is the whole
// paper.
void UseWholePaperForFiles(QPrinter& printer) {
    // Only PDF output is switched to the whole paper; for a real printer the full-page setting is
    // left as it was.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        printer.setFullPage(true);
    }
}

} // namespace

CSpecialPrintDlg::CSpecialPrintDlg(QPrinter* printer, double width, double height,
                                   QWidget* parent)
    : QPrintDialog(printer, parent), pageWidth(width), pageHeight(height),
      options(new QWidget(this)),
      blackAndWhiteBox(new QCheckBox(QStringLiteral("黑白打印"), options)),
      scaleEdit(new QLineEdit(options)),
      fitBox(new QCheckBox(QStringLiteral("适合在一页上"), options)),
      currentCardButton(new QRadioButton(QStringLiteral("打印当前文档"), options)),
      allCardsButton(new QRadioButton(QStringLiteral("打印所有文档"), options)) {
    setWindowTitle(QStringLiteral("打印"));
    setOption(QAbstractPrintDialog::PrintSelection, false);
    setOption(QAbstractPrintDialog::PrintPageRange, true);
    setOption(QAbstractPrintDialog::PrintToFile, true);
    // Sheet numbers in the range fields run from 1 to kMostSheets.
    setMinMax(1, kMostSheets);
    options->setWindowTitle(QStringLiteral("具体的"));

    // This runs before the fit scale is taken, so that a PDF printer's fit is measured on the
    // whole paper.
    UseWholePaperForFiles(*printer);
    fitScale = FitScaleOnPrinter();
    const COrvikRegistry settings;
    blackAndWhite = settings.GetPrintBandW();
    scale = settings.GetPrintScaleFactor();
    copies = printer->copyCount();
    blackAndWhiteBox->setChecked(blackAndWhite);
    scaleEdit->setText(FormatScale(scale));
    currentCardButton->setChecked(true);

    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(new QLabel(QStringLiteral("尺度"), options));
    scaleRow->addWidget(scaleEdit);
    scaleRow->addWidget(new QLabel(QStringLiteral("%"), options));
    scaleRow->addWidget(fitBox);
    scaleRow->addStretch();
    auto* layout = new QVBoxLayout(options);
    layout->addWidget(blackAndWhiteBox);
    layout->addLayout(scaleRow);
    layout->addWidget(currentCardButton);
    layout->addWidget(allCardsButton);
    layout->addStretch();
    setOptionTabs({options});

    // The choice counts even when the dialog is cancelled later.
    connect(blackAndWhiteBox, &QCheckBox::toggled, this, [this](bool checked) {
        blackAndWhite = checked;
        COrvikRegistry().SetPrintBandW(checked);
    });
    connect(fitBox, &QCheckBox::toggled, this, &CSpecialPrintDlg::OnFitToggled);
}

double CSpecialPrintDlg::FitScaleOnPrinter() const {
    return FitScaleOn(*printer(), pageWidth, pageHeight);
}

// %3.3lg keeps at most three significant digits, so 133.333 shows as 133 and 12.5 as 12.5.
QString CSpecialPrintDlg::FormatScale(double percent) {
    return QString::asprintf("%3.3lg", percent);
}

void CSpecialPrintDlg::OnFitToggled(bool checked) {
    // Checked shows the fit scale and locks the field; unchecked brings back the kept scale (from
    // the settings or the last OK), not text typed before the box was checked.
    scaleEdit->setText(FormatScale(checked ? fitScale : scale));
    scaleEdit->setEnabled(!checked);
}

void CSpecialPrintDlg::SetWhichCards(int which) {
    // Any value other than kAllCards counts as the current card.
    whichCards = which == kAllCards ? kAllCards : kCurrentCard;
    (whichCards == kAllCards ? allCardsButton : currentCardButton)->setChecked(true);
}

void CSpecialPrintDlg::accept() {
    bool isNumber = false;
    const double entered = scaleEdit->text().trimmed().toDouble(&isNumber);
    // The test !(entered > 0.0) also rejects NaN; on a bad scale the dialog stays open and no
    // field changes.
    if (!isNumber || !(entered > 0.0)) {
        ShowUserMessage(QStringLiteral("请输入一个大于 0 的比例。"), MessageIcon::Warning);
        return;
    }
    // The platform dialog writes its choices (printer, paper, copies, range)
    // into the printer; the fit is taken on what it ends with.
    QPrintDialog::accept();
    // The base accept can leave the dialog not accepted; then none of the fields below is touched.
    if (result() != QDialog::Accepted) {
        return;
    }
    QPrinter& chosen = *printer();
    UseWholePaperForFiles(chosen);
    fitScale = FitScaleOnPrinter();
    // With fit checked the typed text is ignored in favour of the fit just taken on the chosen
    // paper.
    scale = fitBox->isChecked() ? fitScale : entered;
    copies = chosen.copyCount();
    // sheets stays empty unless the user chose a page range, and empty means every sheet.
    sheets = chosen.printRange() == QPrinter::PageRange ? chosen.pageRanges() : QPageRanges();
    COrvikRegistry().SetPrintScaleFactor(scale);
    whichCards = allCardsButton->isChecked() ? kAllCards : kCurrentCard;
}
