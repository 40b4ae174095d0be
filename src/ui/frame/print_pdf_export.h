// "导出印刷PDF...": the small dialog with the file, the switches and the
// sheet size, and the export with progress and cancel.
#pragma once

#include "carddata/preflight/preflight_finding.h"
#include "render/pdf/print_pdf.h"

#include <QDialog>

class COrvikMultiDoc;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

class CDlgPrintPdf : public QDialog {
public:
    CDlgPrintPdf(const QString& fileName, QWidget* parent);

    QString FileName() const;
    // The switches as chosen; none for a custom sheet size out of range.
    std::optional<PdfPrintOptions> Options() const;
    // The preflight's findings with their summary above the buttons, so that
    // they are seen before anything is written; nothing for none.
    void ListFindings(const PreflightFindings& findings);

private:
    void Browse();
    void UpdateEnabled();

    QLineEdit* file_ = nullptr;
    QCheckBox* marks_ = nullptr;
    QCheckBox* wholePages_ = nullptr;
    QCheckBox* embedFonts_ = nullptr;
    QCheckBox* overprintBlack_ = nullptr;
    QComboBox* pdfx_ = nullptr;
    QCheckBox* sheets_ = nullptr;
    QComboBox* sheetSize_ = nullptr;
    QDoubleSpinBox* sheetWidth_ = nullptr;
    QDoubleSpinBox* sheetHeight_ = nullptr;
    QDoubleSpinBox* gap_ = nullptr;
    QComboBox* duplex_ = nullptr;
};

// Writes the design with a progress dialog that can cancel it; tells the
// user when the file is written or why not. False when nothing was written.
bool WritePrintPdfWithProgress(QWidget* parent, const COrvikMultiDoc& design,
                               const QString& fileName, const PdfPrintOptions& options);

// The command: the dialog, then the export.
void ExportPrintPdf(QWidget* parent, const COrvikMultiDoc& design);
