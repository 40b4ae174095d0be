#include "render/pdf/print_pdf.h"

#include "base/graphics/device_context.h"
#include "base/graphics/ink_paint_engine.h"
#include "base/streams/container_file_write.h"
#include "base/streams/stream_file.h"
#include "model/document/card_document.h"
#include "model/document/multi_card_document.h"
#include "render/context/context.h"
#include "render/pdf/pdf_paint_device.h"
#include "render/pdf/print_pdf_document.h"

#include <podofo/podofo.h>

#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kMmPerUnit = 0.2;
// Room around a single face for its crop marks and name.
constexpr double kSlugMm = 10.0;
// Room at the edges of a sheet for the crop marks.
constexpr double kSheetMarginMm = 4.0;
// Crop marks keep this distance from the bleed.
constexpr double kMarkOffsetMm = 1.0;
constexpr double kPageMarkLengthMm = 5.0;
constexpr double kSheetMarkOffsetMm = 0.5;
constexpr double kSlugTextMm = 2.0;
constexpr double kSheetTextMm = 1.5;
constexpr double kMarkWidthMm = 0.1;
// Registration: every ink, so that the marks appear on every plate.
constexpr CmykColour kRegistration = MakeCmyk(255, 255, 255, 255);
constexpr CmykColour kBlackInk = MakeCmyk(0, 0, 0, 255);

constexpr double kPx = PdfPaintDevice::kPixelsPerMm;

QRectF ToMm(const DesignRect& rect) {
    return QRectF(QPointF(rect.x1 * kMmPerUnit, rect.y1 * kMmPerUnit),
                  QPointF(rect.x2 * kMmPerUnit, rect.y2 * kMmPerUnit))
        .normalized();
}

// The face's objects with its bleed's top-left at `atMm`, clipped to the
// bleed, drawn by the objects themselves as on the screen.
void DrawFace(PdfContent& content, PdfPaintDevice& device, const COrvikDoc& card,
              const CardFace& face, QPointF atMm) {
    const QRectF bleed = ToMm(face.bleed);
    content.Save();
    content.AppendRect(atMm.x() * kPx, atMm.y() * kPx, bleed.width() * kPx, bleed.height() * kPx);
    content.AppendOperator("W n");
    {
        DesignTransform transform;
        transform.SetZoom(kPx * kMmPerUnit);
        transform.SetOrigin(face.bleed.x1, face.bleed.y1);
        transform.SetPixelOffset(static_cast<int>(std::lround(atMm.x() * kPx)),
                                 static_cast<int>(std::lround(atMm.y() * kPx)));
        DeviceContext dc(device);
        CContext context(dc, transform);
        for (const auto& object : card.Objects()) {
            // Objects of the other face stay out of this face's page.
            if (!object->IsGuideRuler() && object->TouchesBox(face.bleed)) {
                object->Draw(context, ObjectDrawMode::kNormal);
            }
        }
    }
    content.Restore();
}

// Marks in line with the cut lines, outside `area` on all four sides.
void DrawCropMarks(PdfContent& content, const std::vector<double>& cutsX,
                   const std::vector<double>& cutsY, const QRectF& area, double offset,
                   double length) {
    content.Save();
    content.SetStroke(kRegistration);
    content.SetLineWidth(kMarkWidthMm * kPx);
    content.SetLineCap(0);
    content.SetDash({});
    const auto line = [&content](double x1, double y1, double x2, double y2) {
        content.AppendNumber(x1 * kPx);
        content.AppendNumber(y1 * kPx);
        content.AppendOperator("m");
        content.AppendNumber(x2 * kPx);
        content.AppendNumber(y2 * kPx);
        content.AppendOperator("l");
    };
    for (const double x : cutsX) {
        line(x, area.top() - offset - length, x, area.top() - offset);
        line(x, area.bottom() + offset, x, area.bottom() + offset + length);
    }
    for (const double y : cutsY) {
        line(area.left() - offset - length, y, area.left() - offset, y);
        line(area.right() + offset, y, area.right() + offset + length, y);
    }
    content.AppendOperator("S");
    content.Restore();
}

// Slug text in black ink, its baseline at `atMm`: laid out once and handed
// to the engine as glyphs, which a painter would lay out twice.
void DrawSlugText(PdfPaintEngine& engine, const QString& text, QPointF atMm, double heightMm) {
    if (text.isEmpty()) {
        return;
    }
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(static_cast<int>(std::lround(heightMm * kPx)));
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) {
        return;
    }
    const QPointF baseline = atMm * kPx;
    const QTransform placed = QTransform::fromTranslate(baseline.x(), baseline.y() - line.ascent());
    engine.DrawLayout(layout, placed, InkColour(kBlackInk));
}

class PdfPages {
public:
    PdfPages(PrintPdfDocument& pdf, const PdfPrintOptions& options)
        : pdf_(pdf), options_(options) {}

    // Each face of the card on a page of its own.
    void AddFacePages(const COrvikDoc& card) {
        const double slug = options_.cropMarks ? kSlugMm : 0.0;
        for (const CardFace& face :
             FacesOf(card.details.pageWidth, card.details.pageHeight, options_.wholePages)) {
            const QRectF bleed = ToMm(face.bleed);
            const QRectF trim = ToMm(face.trim);
            const QSizeF pageMm(bleed.width() + 2 * slug, bleed.height() + 2 * slug);
            const QPointF at(slug, slug);
            const QRectF placedBleed(at, bleed.size());
            const QRectF placedTrim = trim.translated(at - bleed.topLeft());
            PdfContent& content = pdf_.BeginPage(pageMm);
            PdfPaintDevice device(pdf_.Engine(), pageMm);
            DrawFace(content, device, card, face, at);
            if (options_.cropMarks) {
                DrawCropMarks(content, {placedTrim.left(), placedTrim.right()},
                              {placedTrim.top(), placedTrim.bottom()}, placedBleed, kMarkOffsetMm,
                              kPageMarkLengthMm);
                DrawSlugText(pdf_.Engine(), card.GetCardName(),
                             {placedTrim.left() + 3.0, pageMm.height() - 1.5}, kSlugTextMm);
            }
            pdf_.EndPage(placedTrim, placedBleed);
        }
    }

    // The faces of the cards in the grid's cells, fronts on one sheet and
    // backs mirrored on the next.
    void AddSheets(std::span<const COrvikDoc* const> cards, const SheetGrid& grid, int sheetNumber,
                   int sheetCount) {
        int faces = 0;
        for (const COrvikDoc* card : cards) {
            faces = std::max(faces,
                             static_cast<int>(FacesOf(card->details.pageWidth,
                                                      card->details.pageHeight, options_.wholePages)
                                                  .size()));
        }
        for (int side = 0; side < faces; ++side) {
            const bool back = side > 0;
            PdfContent& content = pdf_.BeginPage({grid.sheet.widthMm, grid.sheet.heightMm});
            PdfPaintDevice device(pdf_.Engine(), {grid.sheet.widthMm, grid.sheet.heightMm});
            QRectF bleeds;
            QRectF trims;
            std::vector<double> cutsX;
            std::vector<double> cutsY;
            for (std::size_t i = 0; i < cards.size(); ++i) {
                const std::vector<CardFace> cardFaces = FacesOf(
                    cards[i]->details.pageWidth, cards[i]->details.pageHeight, options_.wholePages);
                if (side >= static_cast<int>(cardFaces.size())) {
                    continue;
                }
                const CardFace& face = cardFaces[static_cast<std::size_t>(side)];
                const QPointF at = grid.CellTopLeftMm(static_cast<int>(i), back);
                DrawFace(content, device, *cards[i], face, at);
                const QRectF bleed = ToMm(face.bleed);
                const QRectF placedBleed(at, bleed.size());
                const QRectF placedTrim = ToMm(face.trim).translated(at - bleed.topLeft());
                bleeds = bleeds.isNull() ? placedBleed : bleeds.united(placedBleed);
                trims = trims.isNull() ? placedTrim : trims.united(placedTrim);
                cutsX.insert(cutsX.end(), {placedTrim.left(), placedTrim.right()});
                cutsY.insert(cutsY.end(), {placedTrim.top(), placedTrim.bottom()});
            }
            if (options_.cropMarks) {
                std::sort(cutsX.begin(), cutsX.end());
                cutsX.erase(std::unique(cutsX.begin(), cutsX.end()), cutsX.end());
                std::sort(cutsY.begin(), cutsY.end());
                cutsY.erase(std::unique(cutsY.begin(), cutsY.end()), cutsY.end());
                DrawCropMarks(content, cutsX, cutsY, bleeds, kSheetMarkOffsetMm,
                              kSheetMarginMm - 2 * kSheetMarkOffsetMm);
                const QString label =
                    QStringLiteral("%1 %2/%3 %4")
                        .arg(options_.title)
                        .arg(sheetNumber)
                        .arg(sheetCount)
                        .arg(back ? QStringLiteral("背面") : QStringLiteral("正面"));
                DrawSlugText(pdf_.Engine(), label.trimmed(), {1.0, grid.sheet.heightMm - 1.0},
                             kSheetTextMm);
            }
            pdf_.EndPage(trims, bleeds);
        }
    }

private:
    PrintPdfDocument& pdf_;
    const PdfPrintOptions& options_;
};

} // namespace

QByteArray MakePrintPdf(std::span<const COrvikDoc* const> cards, const PdfPrintOptions& options,
                        const PdfProgress& progress, PdfWriteReport& report) {
    report = {};
    if (cards.empty()) {
        report.problem = QStringLiteral("no card to print");
        return {};
    }
    const int total = static_cast<int>(cards.size());
    try {
        PrintPdfDocument pdf(options.title, options.embedFonts);
        PdfPages pages(pdf, options);
        const auto tell = [&](int done) {
            if (progress && !progress(done, total)) {
                report.cancelled = true;
            }
            return !report.cancelled;
        };
        if (options.sheet) {
            const COrvikDoc& first = *cards.front();
            const CardFace face =
                FacesOf(first.details.pageWidth, first.details.pageHeight, options.wholePages)
                    .front();
            const QRectF bleed = ToMm(face.bleed);
            const SheetGrid grid =
                ImposeSheet(*options.sheet, bleed.width(), bleed.height(), options.gapMm,
                            options.cropMarks ? kSheetMarginMm : 0.0);
            if (grid.PerSheet() == 0) {
                report.problem = QStringLiteral("the card does not fit on the sheet");
                return {};
            }
            const int perSheet = grid.PerSheet();
            const int sheets = (total + perSheet - 1) / perSheet;
            for (int sheet = 0; sheet < sheets; ++sheet) {
                const int firstCard = sheet * perSheet;
                const int count = std::min(perSheet, total - firstCard);
                pages.AddSheets(cards.subspan(static_cast<std::size_t>(firstCard),
                                              static_cast<std::size_t>(count)),
                                grid, sheet + 1, sheets);
                if (!tell(firstCard + count)) {
                    return {};
                }
            }
        } else {
            for (int i = 0; i < total; ++i) {
                pages.AddFacePages(*cards[static_cast<std::size_t>(i)]);
                if (!tell(i + 1)) {
                    return {};
                }
            }
        }
        report.pages = pdf.PageCount();
        return pdf.Finish();
    } catch (const PoDoFo::PdfError& failure) {
        report.problem = QString::fromUtf8(PoDoFo::PdfError::ErrorMessage(failure.GetError()));
        return {};
    }
}

PdfWriteReport WritePrintPdf(std::span<const COrvikDoc* const> cards, const QString& path,
                             const PdfPrintOptions& options, const PdfProgress& progress) {
    PdfWriteReport report;
    const QByteArray bytes = MakePrintPdf(cards, options, progress, report);
    if (bytes.isEmpty()) {
        return report;
    }
    // The plain container writes the bytes as they are, through the same
    // safe replacement as designs.
    report.written = WriteContainerFile(
        path, CStreamFile::kPlain, ContainerSettings::BuiltIn(),
        [&bytes](CStream& stream) {
            stream.Write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            return true;
        },
        &report.problem);
    return report;
}

PdfWriteReport WritePrintPdf(const COrvikMultiDoc& design, const QString& path,
                             const PdfPrintOptions& options, const PdfProgress& progress) {
    std::vector<const COrvikDoc*> cards;
    cards.reserve(static_cast<std::size_t>(design.CardCount()));
    for (int i = 0; i < design.CardCount(); ++i) {
        cards.push_back(design.Card(i));
    }
    return WritePrintPdf(cards, path, options, progress);
}
