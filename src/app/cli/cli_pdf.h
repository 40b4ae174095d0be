// corvessa-cli pdf and the batch's PDF: print-ready PDF through the one
// writer of the render layer.
#pragma once

#include "app/cli/cli_arguments.h"
#include "render/pdf/print_pdf.h"

#include <QStringList>
#include <QTextStream>

#include <map>

class COrvikMultiDoc;

// The writer's options as command-line options, filled into `options`:
// --outlines or --fonts, --no-marks, --single-page, --sheet A4|A3|SRA3|WxH, --gap MM,
// --duplex long|short, --overprint-black, --pdfx 1a|4.
void AddPdfOptions(std::map<QString, CliOption>& known, PdfPrintOptions& options);

// Writes every card of the design to output and tells out how many pages;
// the exit status.
int WriteDesignPdf(const COrvikMultiDoc& design, const QString& output,
                   const PdfPrintOptions& options, QTextStream& out, QTextStream& err);

// pdf FILE -o OUT.pdf [options above]
int RunPdf(const QStringList& arguments, QTextStream& out, QTextStream& err);
