/*
 * Turns the print-PDF writer's settings into command-line options and runs the pdf command. The
 * options are parsed into a PdfPrintOptions, the design is loaded, preflight findings are printed
 * as warnings, and WritePrintPdf writes the file. AddPdfOptions only registers handlers, and each
 * one captures the options object by reference, so that object must outlive parsing.
 * WriteDesignPdf turns the writer's report into a message and an exit status.
 */
#include "app/cli/cli_pdf.h"

#include "app/cli/cli_design.h"
#include "app/cli/cli_preflight.h"
#include "model/document/multi_card_document.h"

#include <QFileInfo>

void AddPdfOptions(std::map<QString, CliOption>& known, PdfPrintOptions& options) {
    // --outlines clears embedFonts and --fonts sets it; both options write the same field.
    known[QStringLiteral("--outlines")] = {false, [&options](const QString&) {
                                               options.embedFonts = false;
                                               return true;
                                           }};
    known[QStringLiteral("--fonts")] = {false, Set(options.embedFonts)};
    // Crop marks can only be switched off here; when the option is absent, PdfPrintOptions'
    // default applies.
    known[QStringLiteral("--no-marks")] = {false, [&options](const QString&) {
                                               options.cropMarks = false;
                                               return true;
                                           }};
    known[QStringLiteral("--single-page")] = {false, Set(options.wholePages)};
    // Refused when ParseSheetSize gives no size. Its result, empty or not, is stored in options
    // either way.
    known[QStringLiteral("--sheet")] = {true, [&options](const QString& text) {
                                            options.sheet = ParseSheetSize(text);
                                            return options.sheet.has_value();
                                        }};
    // Accepts 0 to 100 millimetres inclusive; text that isn't a number fails.
    known[QStringLiteral("--gap")] = {true, [&options](const QString& text) {
                                          bool ok = false;
                                          options.gapMm = text.toDouble(&ok);
                                          return ok && options.gapMm >= 0.0 &&
                                                 options.gapMm <= 100.0;
                                      }};
    // Adds --strict. Its flag lives in the preflight code, not in options.
    AddPreflightOptions(known);
    // Only the exact words long and short are accepted; anything else fails parsing. --pdfx below
    // likewise accepts only 1a or 4.
    known[QStringLiteral("--duplex")] = {true, [&options](const QString& text) {
                                             if (text == QLatin1String("long")) {
                                                 options.duplex = DuplexFlip::kLongEdge;
                                                 return true;
                                             }
                                             if (text == QLatin1String("short")) {
                                                 options.duplex = DuplexFlip::kShortEdge;
                                                 return true;
                                             }
                                             return false;
                                         }};
    known[QStringLiteral("--overprint-black")] = {false, Set(options.overprintBlack)};
    known[QStringLiteral("--pdfx")] = {true, [&options](const QString& text) {
                                           if (text == QLatin1String("1a")) {
                                               options.pdfx = PdfXVersion::kX1a;
                                               return true;
                                           }
                                           if (text == QLatin1String("4")) {
                                               options.pdfx = PdfXVersion::kX4;
                                               return true;
                                           }
                                           return false;
                                       }};
}

int WriteDesignPdf(const COrvikMultiDoc& design, const QString& output,
                   const PdfPrintOptions& options, QTextStream& out, QTextStream& err) {
    // When writing fails, the output path is reported, followed by the writer's problem text if it
    // gave one, and the exit status is 1.
    const PdfWriteReport report = WritePrintPdf(design, output, options);
    if (!report.written) {
        err << "corvessa-cli: cannot write " << output;
        if (!report.problem.isEmpty()) {
            err << ": " << report.problem;
        }
        err << '\n';
        return 1;
    }
    out << report.pages << " page(s) of " << design.CardCount() << " card(s) written to " << output
        << '\n';
    return 0;
}

int RunPdf(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QString input;
    QString output;
    PdfPrintOptions options;
    // Not const, because AddPdfOptions inserts into it.
    std::map<QString, CliOption> known = {{QStringLiteral("-o"), {true, Text(output)}}};
    AddPdfOptions(known, options);
    if (!ParseArguments("pdf", arguments, known, input, err)) {
        return 2;
    }
    if (input.isEmpty() || output.isEmpty()) {
        err << "usage: corvessa-cli pdf FILE -o OUT.pdf [--outlines|--fonts] [--no-marks] "
               "[--single-page] [--sheet A4|A3|SRA3|WxH] [--gap MM] [--duplex long|short] "
               "[--overprint-black] [--pdfx 1a|4]\n";
        return 2;
    }
    COrvikMultiDoc design;
    if (const DesignLoad load = LoadDesign(input, design, err); !load) {
        return load.exitStatus;
    }
    // Findings are always printed. Only --strict together with errors stops the command before
    // writing, with kExitPreflightErrors.
    if (!WarnPreflightFindings(design, err)) {
        return kExitPreflightErrors;
    }
    // The PDF title is the input's file name without its last suffix, so "cards.v2.cdx" gives
    // "cards.v2".
    options.title = QFileInfo(input).completeBaseName();
    return WriteDesignPdf(design, output, options, out, err);
}
