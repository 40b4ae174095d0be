/*
 * Builds the print-PDF export dialog, turns its controls into PdfPrintOptions and writes the PDF
 * behind a cancellable progress dialog. ExportPrintPdf runs the steps in order. It suggests a file
 * name from the design's path and lists the design's preflight findings in the dialog. Once the
 * dialog is accepted with a non-empty name and valid options, it hands off to
 * WritePrintPdfWithProgress, which reports failure or completion as a user message. The imposition
 * controls are enabled only while the sheets box is checked, and width and height only for the
 * custom size.
 */
#include "ui/frame/print_pdf_export.h"

#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "carddata/preflight/preflight.h"
#include "model/document/multi_card_document.h"
#include "render/output/card_png_export.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Wide enough that a usual path shows whole; the path field grows with a
// longer suggested path up to the widest one it may take.
constexpr int kMinimumWidth = 480;
// Caps the path field's minimum width so a very long suggested path cannot stretch the dialog
// without bound.
constexpr int kWidestPathField = 720;
// The field's frame and margins around its text.
constexpr int kFieldPadding = 16;

// The sheet sizes offered by name; the last entry takes width and height.
const char* const kSheetNames[] = {"A4", "A3", "SRA3"};
// Index of the custom entry in the sheet combo box; it follows the three named sizes, so it must
// change along with kSheetNames.
constexpr int kCustomSheet = 3;
// Range of the custom width and height spin boxes.
constexpr double kMinSheetMm = 10.0;
constexpr double kMaxSheetMm = 2000.0;

} // namespace

CDlgPrintPdf::CDlgPrintPdf(const QString& fileName, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("导出印刷PDF"));
    setMinimumWidth(kMinimumWidth);
    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    file_ = new QLineEdit(fileName, this);
    file_->setObjectName(QStringLiteral("file"));
    // Example: a path 500 pixels wide asks for 516, while one 900 wide is held to 720.
    file_->setMinimumWidth(std::min(
        file_->fontMetrics().horizontalAdvance(fileName) + kFieldPadding, kWidestPathField));
    auto* browse = new QPushButton(QStringLiteral("浏览..."), this);
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);

    // Crop marks and black overprint start checked; the other boxes start clear.
    marks_ = new QCheckBox(QStringLiteral("裁切标记"), this);
    marks_->setObjectName(QStringLiteral("marks"));
    marks_->setChecked(true);
    wholePages_ = new QCheckBox(QStringLiteral("正反面放在同一页"), this);
    wholePages_->setObjectName(QStringLiteral("wholePages"));
    embedFonts_ = new QCheckBox(QStringLiteral("嵌入字体（屏幕阅读用）"), this);
    embedFonts_->setObjectName(QStringLiteral("embedFonts"));
    overprintBlack_ = new QCheckBox(QStringLiteral("100%黑色叠印"), this);
    overprintBlack_->setObjectName(QStringLiteral("overprintBlack"));
    overprintBlack_->setChecked(true);
    sheets_ = new QCheckBox(QStringLiteral("拼版到纸张上"), this);
    sheets_->setObjectName(QStringLiteral("sheets"));
    layout->addWidget(marks_);
    layout->addWidget(wholePages_);
    layout->addWidget(embedFonts_);
    layout->addWidget(overprintBlack_);
    auto* versionForm = new QFormLayout;
    pdfx_ = new QComboBox(this);
    pdfx_->setObjectName(QStringLiteral("pdfx"));
    // The automatic entry carries no item data, so Options() leaves pdfx at its default for it.
    pdfx_->addItem(QStringLiteral("自动（有透明图片时为 PDF/X-4）"));
    pdfx_->addItem(QStringLiteral("PDF/X-1a（透明图片合并）"), static_cast<int>(PdfXVersion::kX1a));
    pdfx_->addItem(QStringLiteral("PDF/X-4"), static_cast<int>(PdfXVersion::kX4));
    versionForm->addRow(QStringLiteral("PDF/X 版本:"), pdfx_);
    layout->addLayout(versionForm);
    layout->addWidget(sheets_);

    auto* sheetForm = new QFormLayout;
    sheetSize_ = new QComboBox(this);
    sheetSize_->setObjectName(QStringLiteral("sheetSize"));
    for (const char* name : kSheetNames) {
        sheetSize_->addItem(QString::fromLatin1(name));
    }
    sheetSize_->addItem(QStringLiteral("自定义"));
    const auto millimetres = [this](const char* name, double value) {
        auto* box = new QDoubleSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(kMinSheetMm, kMaxSheetMm);
        box->setDecimals(1);
        box->setSuffix(QStringLiteral(" mm"));
        box->setValue(value);
        return box;
    };
    // The custom size starts at 210 by 297 mm, the A4 size.
    sheetWidth_ = millimetres("sheetWidth", 210.0);
    sheetHeight_ = millimetres("sheetHeight", 297.0);
    gap_ = new QDoubleSpinBox(this);
    gap_->setObjectName(QStringLiteral("gap"));
    gap_->setRange(0.0, 100.0);
    gap_->setDecimals(1);
    gap_->setSuffix(QStringLiteral(" mm"));
    // Starts from the PdfPrintOptions default, so an untouched dialog yields the default gap.
    gap_->setValue(PdfPrintOptions().gapMm);
    sheetForm->addRow(QStringLiteral("纸张:"), sheetSize_);
    sheetForm->addRow(QStringLiteral("宽度:"), sheetWidth_);
    sheetForm->addRow(QStringLiteral("高度:"), sheetHeight_);
    duplex_ = new QComboBox(this);
    duplex_->setObjectName(QStringLiteral("duplex"));
    // The flip is stored as item data and read back by Options().
    duplex_->addItem(QStringLiteral("长边翻转"), static_cast<int>(DuplexFlip::kLongEdge));
    duplex_->addItem(QStringLiteral("短边翻转"), static_cast<int>(DuplexFlip::kShortEdge));
    sheetForm->addRow(QStringLiteral("间距:"), gap_);
    sheetForm->addRow(QStringLiteral("双面:"), duplex_);
    layout->addLayout(sheetForm);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(sheets_, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    connect(sheetSize_, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabled(); });
    // Run once here so the starting enabled state matches the unchecked sheets box.
    UpdateEnabled();
}

void CDlgPrintPdf::UpdateEnabled() {
    const bool sheets = sheets_->isChecked();
    // Width and height are editable only when imposition is on and the last combo entry, the
    // custom size, is chosen.
    const bool custom = sheets && sheetSize_->currentIndex() == kCustomSheet;
    sheetSize_->setEnabled(sheets);
    gap_->setEnabled(sheets);
    duplex_->setEnabled(sheets);
    sheetWidth_->setEnabled(custom);
    sheetHeight_->setEnabled(custom);
}

void CDlgPrintPdf::Browse() {
    const QString chosen = QFileDialog::getSaveFileName(this, windowTitle(), file_->text(),
                                                        QStringLiteral("PDF 文件 (*.pdf)"));
    if (!chosen.isEmpty()) {
        file_->setText(chosen);
    }
}

QString CDlgPrintPdf::FileName() const {
    // Trimmed, so a name of only spaces counts as empty and ExportPrintPdf stops.
    return file_->text().trimmed();
}

void CDlgPrintPdf::ListFindings(const PreflightFindings& findings) {
    // With no findings the dialog gains neither a summary nor a list.
    if (findings.empty()) {
        return;
    }
    // Relies on the constructor's QVBoxLayout, whose last item is the button box.
    auto* box = static_cast<QVBoxLayout*>(layout());
    const PreflightCounts counts = CountFindings(findings);
    auto* summary =
        new QLabel(PreflightSummary(counts.errors, counts.warnings, counts.notes), this);
    summary->setObjectName(QStringLiteral("preflightSummary"));
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("preflightFindings"));
    for (const PreflightFinding& finding : findings) {
        // Each row reads severity, card number counted from 1, object name and message; a finding
        // on card index 0 shows card 1.
        list->addItem(QStringLiteral("%1 名片 %2 %3：%4")
                          .arg(SeverityName(finding.severity))
                          .arg(finding.card + 1)
                          .arg(finding.objectName, finding.message));
    }
    // Above the buttons, the last row.
    box->insertWidget(box->count() - 1, summary);
    // Each insert goes before the current last item, so the summary lands above the list and both
    // above the buttons.
    box->insertWidget(box->count() - 1, list);
}

std::optional<PdfPrintOptions> CDlgPrintPdf::Options() const {
    PdfPrintOptions options;
    options.cropMarks = marks_->isChecked();
    options.wholePages = wholePages_->isChecked();
    options.embedFonts = embedFonts_->isChecked();
    options.overprintBlack = overprintBlack_->isChecked();
    // Only entries with item data set pdfx; the automatic entry yields an invalid QVariant.
    if (const QVariant version = pdfx_->currentData(); version.isValid()) {
        options.pdfx = static_cast<PdfXVersion>(version.toInt());
    }
    if (sheets_->isChecked()) {
        const int index = sheetSize_->currentIndex();
        // The custom size is rebuilt as text such as "210x297" so it goes through the same parser
        // as the named sizes; a size the parser rejects makes Options() return nullopt.
        options.sheet =
            index == kCustomSheet
                ? ParseSheetSize(
                      QStringLiteral("%1x%2").arg(sheetWidth_->value()).arg(sheetHeight_->value()))
                : ParseSheetSize(sheetSize_->currentText());
        if (!options.sheet) {
            return std::nullopt;
        }
        // Gap and duplex are taken only when imposition is on; otherwise the PdfPrintOptions
        // defaults stay.
        options.gapMm = gap_->value();
        options.duplex = static_cast<DuplexFlip>(duplex_->currentData().toInt());
    }
    // The title is the file name without its last extension, so "card.back.pdf" gives "card.back".
    options.title = QFileInfo(FileName()).completeBaseName();
    return options;
}

bool WritePrintPdfWithProgress(QWidget* parent, const COrvikMultiDoc& design,
                               const QString& fileName, const PdfPrintOptions& options) {
    QProgressDialog progress(QStringLiteral("正在导出印刷PDF..."), QStringLiteral("取消"), 0,
                             design.CardCount(), parent);
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only when the export is expected to last more than half a second.
    progress.setMinimumDuration(500);
    const PdfWriteReport report =
        WritePrintPdf(design, fileName, options, [&progress](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
            // Processing events lets the Cancel button be clicked; returning false asks the writer
            // to stop.
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
    // Hides the progress dialog before any message box appears.
    progress.reset();
    if (report.cancelled) {
        // A cancelled export ends without a message.
        return false;
    }
    if (!report.written) {
        ShowUserMessage(QStringLiteral("无法导出 %1：%2").arg(fileName, report.problem),
                        MessageIcon::Error);
        return false;
    }
    ShowUserMessage(QStringLiteral("导出完成!"), MessageIcon::Information);
    return true;
}

void ExportPrintPdf(QWidget* parent, const COrvikMultiDoc& design) {
    CDlgPrintPdf dialog(ExportFileName(design.FilePath(), QStringLiteral(".pdf")), parent);
    dialog.ListFindings(PreflightDesign(design, PreflightLimitsFromSettings(COrvikRegistry())));
    // A cancelled dialog or an empty name ends quietly.
    if (dialog.exec() != QDialog::Accepted || dialog.FileName().isEmpty()) {
        return;
    }
    const std::optional<PdfPrintOptions> options = dialog.Options();
    if (!options) {
        // A sheet size the parser rejects also ends without a message.
        return;
    }
    WritePrintPdfWithProgress(parent, design, dialog.FileName(), *options);
}
