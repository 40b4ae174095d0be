// Print-ready PDF of cards: exact CMYK, texts as reusable glyph outlines,
// trim and bleed boxes, crop marks, the faces of a card page as consecutive
// pages or imposed on sheets of many cards with their backs behind them.
#pragma once

#include "render/pdf/pdf_layout.h"
#include "render/pdf/pdf_metadata.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <span>

class COrvikDoc;
class COrvikMultiDoc;

struct PdfPrintOptions {
    bool cropMarks = true;
    // Texts in the faces' own embedded fonts, for a PDF meant for the
    // screen, instead of glyph outlines that need no font.
    bool embedFonts = false;
    // One page per card page instead of one page per face.
    bool wholePages = false;
    // Faces imposed on sheets of this size instead of a page each.
    std::optional<SheetSize> sheet;
    double gapMm = 2.0; // between the bleed boxes on a sheet
    // How the press turns the sheets over: the backs are placed for it.
    DuplexFlip duplex = DuplexFlip::kLongEdge;
    // Fills and strokes of 100 % black alone overprint what lies beneath.
    bool overprintBlack = false;
    // The PDF/X version; by default PDF/X-4 when a picture has transparency,
    // else PDF/X-1a. PDF/X-1a flattens transparent pictures onto what lies
    // beneath them.
    std::optional<PdfXVersion> pdfx;
    QString title;      // the document's title, also in the slug of sheets
};

// Told after each card with the cards done and the total; false cancels.
using PdfProgress = std::function<bool(int done, int total)>;

struct PdfWriteReport {
    bool written = false;
    bool cancelled = false;
    int pages = 0;
    QString problem; // why nothing was written, for the user
};

// The whole PDF in memory; empty when cancelled or nothing fits on a sheet
// (the reason in report).
QByteArray MakePrintPdf(std::span<const COrvikDoc* const> cards, const PdfPrintOptions& options,
                        const PdfProgress& progress, PdfWriteReport& report);

// Writes the PDF to path, replacing an earlier file only by a complete one.
PdfWriteReport WritePrintPdf(std::span<const COrvikDoc* const> cards, const QString& path,
                             const PdfPrintOptions& options, const PdfProgress& progress = {});
// Every card of the design in tab order.
PdfWriteReport WritePrintPdf(const COrvikMultiDoc& design, const QString& path,
                             const PdfPrintOptions& options, const PdfProgress& progress = {});
