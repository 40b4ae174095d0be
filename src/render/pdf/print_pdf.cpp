#include "render/pdf/print_pdf.h"

#include "base/graphics/device_context.h"
#include "base/graphics/ink_paint_engine.h"
#include "base/services/user_messages.h"
#include "base/streams/container_file_write.h"
#include "base/streams/stream_clipboard.h"
#include "base/streams/stream_file.h"
#include "base/streams/stream_output_buffer.h"
#include "model/document/card_document.h"
#include "model/document/multi_card_document.h"
#include "render/context/context.h"
#include "render/pdf/pdf_ink_raster.h"
#include "render/pdf/pdf_paint_device.h"
#include "render/pdf/print_pdf_document.h"

#include <podofo/podofo.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <unordered_set>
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
constexpr CmykColour kBlackInk = MakeCmyk(0, 0, 0, 255);

constexpr double kPx = PdfPaintDevice::kPixelsPerMm;

QRectF ToMm(const DesignRect& rect) {
    return QRectF(QPointF(rect.x1 * kMmPerUnit, rect.y1 * kMmPerUnit),
                  QPointF(rect.x2 * kMmPerUnit, rect.y2 * kMmPerUnit))
        .normalized();
}

// Marks in the registration colour, so that they appear on every plate.
void DrawCropMarks(PdfContent& content, const std::vector<QLineF>& marksMm) {
    content.Save();
    content.SetRegistration(true);
    content.SetStroke(kBlackInk);
    content.SetLineWidth(kMarkWidthMm * kPx);
    content.SetLineCap(0);
    content.SetDash({});
    for (const QLineF& mark : marksMm) {
        content.AppendNumber(mark.x1() * kPx);
        content.AppendNumber(mark.y1() * kPx);
        content.AppendOperator("m");
        content.AppendNumber(mark.x2() * kPx);
        content.AppendNumber(mark.y2() * kPx);
        content.AppendOperator("l");
    }
    content.AppendOperator("S");
    content.Restore();
}

// The font of slug texts `heightMm` high.
QFont SlugFont(double heightMm) {
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(static_cast<int>(std::lround(heightMm * kPx)));
    return font;
}

// A line of slug text in the registration colour, where it crosses no mark
// and keeps off the page's edges; shortened with an ellipsis to the room
// there, left out when there is none. Laid out once, and again only when
// shortened, and handed to the engine as glyphs, which a painter would lay
// out twice.
void DrawSlugText(PdfContent& content, PdfPaintEngine& engine, const QString& text,
                  const QFont& font, QSizeF pageMm, const QRectF& artMm,
                  const std::vector<QLineF>& marksMm) {
    if (text.isEmpty()) {
        return;
    }
    QTextLayout layout(text, font);
    const auto layOut = [&layout] {
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        return line;
    };
    QTextLine line = layOut();
    if (!line.isValid()) {
        return;
    }
    const QFontMetricsF metrics(font);
    const double advance = line.naturalTextWidth();
    const std::optional<SlugLine> room =
        PlaceSlugLine(pageMm, artMm, marksMm, metrics.height() / kPx, advance / kPx);
    if (!room) {
        return;
    }
    const double roomPx = room->LengthMm() * kPx;
    if (advance > roomPx) {
        const QString shown = metrics.elidedText(text, Qt::ElideRight, roomPx);
        if (shown.isEmpty()) {
            return;
        }
        layout.setText(shown);
        line = layOut();
        if (!line.isValid()) {
            return;
        }
    }
    const QRectF box = room->boxMm;
    // The line's top-left at the room's top-left, or turned a quarter to
    // read upwards from the room's bottom-left.
    const QTransform placed =
        room->upwards ? QTransform(0, -1, 1, 0, box.left() * kPx, box.bottom() * kPx)
                      : QTransform::fromTranslate(box.left() * kPx, box.top() * kPx);
    content.Save();
    content.SetRegistration(true);
    engine.DrawLayout(layout, placed, InkColour(kBlackInk));
    content.Restore();
}

// The flip as the slug names it for the press.
QString DuplexText(DuplexFlip flip) {
    return flip == DuplexFlip::kLongEdge ? QStringLiteral("长边翻转")
                                         : QStringLiteral("短边翻转");
}

class PdfPages {
public:
    PdfPages(PrintPdfDocument& pdf, const PdfPrintOptions& options)
        : pdf_(pdf), options_(options), pageSlugFont_(SlugFont(kSlugTextMm)),
          sheetSlugFont_(SlugFont(kSheetTextMm)) {}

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
            DrawFace(content, device, pageMm, card, face, at);
            if (options_.cropMarks) {
                const std::vector<QLineF> marks =
                    CropMarkLines({placedTrim.left(), placedTrim.right()},
                                  {placedTrim.top(), placedTrim.bottom()}, placedBleed,
                                  kMarkOffsetMm, kPageMarkLengthMm);
                DrawCropMarks(content, marks);
                DrawSlugText(content, pdf_.Engine(), card.GetCardName(), pageSlugFont_, pageMm,
                             placedBleed, marks);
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
                const QPointF at =
                    grid.CellTopLeftMm(static_cast<int>(i), back, options_.duplex);
                DrawFace(content, device, {grid.sheet.widthMm, grid.sheet.heightMm}, *cards[i],
                         face, at);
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
                const std::vector<QLineF> marks =
                    CropMarkLines(cutsX, cutsY, bleeds, kSheetMarkOffsetMm,
                                  kSheetMarginMm - 2 * kSheetMarkOffsetMm);
                DrawCropMarks(content, marks);
                // The page's facts first, so that shortening takes the title.
                const QString label =
                    QStringLiteral("%1/%2 %3 %4 %5")
                        .arg(sheetNumber)
                        .arg(sheetCount)
                        .arg(back ? QStringLiteral("背面") : QStringLiteral("正面"),
                             DuplexText(options_.duplex), options_.title);
                DrawSlugText(content, pdf_.Engine(), label.trimmed(), sheetSlugFont_,
                             {grid.sheet.widthMm, grid.sheet.heightMm}, bleeds, marks);
            }
            pdf_.EndPage(trims, bleeds);
        }
    }

private:
    // The face's objects with its bleed's top-left at `atMm`, clipped to the
    // bleed, drawn by the objects themselves as on the screen. Each object
    // draws from the face's own corner, so that the same object draws the
    // same operators wherever its face lies; runs of objects drawn alike on
    // an earlier face are written once as a form and placed. With
    // flattening, a transparent picture is composited onto the objects
    // drawn before it.
    void DrawFace(PdfContent& content, PdfPaintDevice& device, QSizeF pageMm,
                  const COrvikDoc& card, const CardFace& face, QPointF atMm) {
        PdfPaintEngine& engine = pdf_.Engine();
        const QRectF bleed = ToMm(face.bleed);
        content.Save();
        content.AppendRect(atMm.x() * kPx, atMm.y() * kPx, bleed.width() * kPx,
                           bleed.height() * kPx);
        content.AppendOperator("W n");
        const QPointF corner(std::lround(atMm.x() * kPx), std::lround(atMm.y() * kPx));
        content.AppendMatrix(QTransform::fromTranslate(corner.x(), corner.y()));
        content.AppendOperator("cm");
        DesignTransform transform;
        transform.SetZoom(kPx * kMmPerUnit);
        transform.SetOrigin(face.bleed.x1, face.bleed.y1);
        std::vector<CDrawingObject*> drawn;
        std::vector<QByteArray> drawings;
        for (const auto& object : card.Objects()) {
            // Objects of the other face stay out of this face's page.
            if (object->IsGuideRuler() || !object->TouchesBox(face.bleed)) {
                continue;
            }
            if (Flattens()) {
                engine.SetBackdrop([&](const QTransform& pageToPicture, QSize pixels) {
                    return RasteriseInks(pageMm, pageToPicture, pixels, [&](QPaintDevice& raster) {
                        DeviceContext rasterDc(raster);
                        CContext rasterContext(rasterDc, transform);
                        for (CDrawingObject* below : drawn) {
                            below->Draw(rasterContext, ObjectDrawMode::kNormal);
                        }
                    });
                });
            }
            PdfContent drawing = pdf_.NewContent();
            engine.SetContent(&drawing);
            {
                DeviceContext dc(device);
                CContext context(dc, transform);
                object->Draw(context, ObjectDrawMode::kNormal);
            }
            drawings.push_back(drawing.Bytes());
            drawn.push_back(object.get());
        }
        engine.SetBackdrop({});
        engine.SetContent(&content);
        // A form may reach a pixel past the bleed, where the clip above ends.
        const QRectF box(-1, -1, bleed.width() * kPx + 2, bleed.height() * kPx + 2);
        QByteArray run;
        const auto placeRun = [&] {
            if (!run.isEmpty()) {
                content.AppendRaw("/" + pdf_.Resources().Form(run, box) + " Do\n");
                run.clear();
            }
        };
        for (const QByteArray& drawing : drawings) {
            if (met_.contains(qHash(drawing))) {
                run += drawing;
            } else {
                placeRun();
                content.AppendRaw(drawing);
            }
        }
        placeRun();
        for (const QByteArray& drawing : drawings) {
            met_.insert(qHash(drawing));
        }
        content.Restore();
    }

    bool Flattens() const { return options_.pdfx == PdfXVersion::kX1a; }

    PrintPdfDocument& pdf_;
    const PdfPrintOptions& options_;
    const QFont pageSlugFont_;
    const QFont sheetSlugFont_;
    // The hashes of the objects' operators on the faces drawn so far. A hash
    // shared by two drawings only makes a form of a drawing met once.
    std::unordered_set<std::size_t> met_;
};

// Whether a card's first face stands upright (taller than wide).
bool IsUprightFace(const COrvikDoc& card, bool wholePages) {
    const DesignRect bleed =
        FacesOf(card.details.pageWidth, card.details.pageHeight, wholePages).front().bleed;
    return std::abs(bleed.y2 - bleed.y1) > std::abs(bleed.x2 - bleed.x1);
}

// The grid of a sheet whose cells hold the faces of card.
SheetGrid SheetGridFor(const COrvikDoc& card, const PdfPrintOptions& options) {
    const CardFace face =
        FacesOf(card.details.pageWidth, card.details.pageHeight, options.wholePages).front();
    const QRectF bleed = ToMm(face.bleed);
    return ImposeSheet(*options.sheet, bleed.width(), bleed.height(), options.gapMm,
                       options.cropMarks ? kSheetMarginMm : 0.0);
}

// Writes the PDF into out as it is made; false when cancelled or nothing
// fits on a sheet (the reason in report).
bool WritePdf(std::ostream& out, std::span<const COrvikDoc* const> cards,
              const PdfPrintOptions& options, const PdfProgress& progress,
              PdfWriteReport& report) {
    report = {};
    if (cards.empty()) {
        report.problem = NoCardToPrintProblem();
        return false;
    }
    const int total = static_cast<int>(cards.size());
    try {
        PrintPdfDocument pdf(options.title, options.embedFonts, options.overprintBlack);
        PdfPages pages(pdf, options);
        const auto tell = [&](int done) {
            if (progress && !progress(done, total)) {
                report.cancelled = true;
            }
            return !report.cancelled;
        };
        if (options.sheet) {
            // A sheet holds faces of one orientation: the cards upright like
            // the first card come first, the others on sheets of their own,
            // each in their order.
            std::vector<const COrvikDoc*> ordered(cards.begin(), cards.end());
            const bool firstUpright = IsUprightFace(*ordered.front(), options.wholePages);
            const auto others = std::stable_partition(
                ordered.begin(), ordered.end(), [&options, firstUpright](const COrvikDoc* card) {
                    return IsUprightFace(*card, options.wholePages) == firstUpright;
                });
            struct Run {
                std::span<const COrvikDoc* const> cards;
                SheetGrid grid;
            };
            std::vector<Run> runs;
            int sheets = 0;
            for (const std::span<const COrvikDoc* const> run :
                 {std::span<const COrvikDoc* const>(ordered.begin(), others),
                  std::span<const COrvikDoc* const>(others, ordered.end())}) {
                if (run.empty()) {
                    continue;
                }
                const SheetGrid grid = SheetGridFor(*run.front(), options);
                if (grid.PerSheet() == 0) {
                    report.problem = CardLargerThanSheetProblem();
                    return false;
                }
                runs.push_back({run, grid});
                sheets += (static_cast<int>(run.size()) + grid.PerSheet() - 1) / grid.PerSheet();
            }
            int sheet = 0;
            int done = 0;
            for (const Run& run : runs) {
                const int perSheet = run.grid.PerSheet();
                const int count = static_cast<int>(run.cards.size());
                for (int first = 0; first < count; first += perSheet) {
                    const int onSheet = std::min(perSheet, count - first);
                    pages.AddSheets(run.cards.subspan(static_cast<std::size_t>(first),
                                                      static_cast<std::size_t>(onSheet)),
                                    run.grid, ++sheet, sheets);
                    done += onSheet;
                    if (!tell(done)) {
                        return false;
                    }
                }
            }
        } else {
            for (int i = 0; i < total; ++i) {
                pages.AddFacePages(*cards[static_cast<std::size_t>(i)]);
                if (!tell(i + 1)) {
                    return false;
                }
            }
        }
        report.pages = pdf.PageCount();
        pdf.Finish(out, options.pdfx);
        return true;
    } catch (const PoDoFo::PdfError& failure) {
        report.problem = QString::fromUtf8(PoDoFo::PdfError::ErrorMessage(failure.GetError()));
        return false;
    }
}

// An ostream into stream. The stream's errors wait for Check, so that they
// never unwind through the PDF library, which leaks when they do.
class OutputInto {
public:
    explicit OutputInto(CStream& stream) : buffer_(stream), out_(&buffer_) {}
    std::ostream& Out() { return out_; }
    // Throws the stream's first error, if any.
    void Check() {
        out_.flush();
        buffer_.ThrowIfFailed();
    }

private:
    StreamOutputBuffer buffer_;
    std::ostream out_;
};

} // namespace

QByteArray MakePrintPdf(std::span<const COrvikDoc* const> cards, const PdfPrintOptions& options,
                        const PdfProgress& progress, PdfWriteReport& report) {
    CStreamClipboard memory;
    OutputInto output(memory);
    const bool made = WritePdf(output.Out(), cards, options, progress, report);
    output.Check();
    return made ? memory.Content() : QByteArray();
}

PdfWriteReport WritePrintPdf(std::span<const COrvikDoc* const> cards, const QString& path,
                             const PdfPrintOptions& options, const PdfProgress& progress) {
    PdfWriteReport report;
    QString problem;
    // The plain container takes the bytes as they are, through the same
    // safe replacement as designs: an earlier file stays until the new one
    // is complete, and a cancelled PDF leaves nothing behind.
    report.written = WriteContainerFile(
        path, CStreamFile::kPlain, ContainerSettings::BuiltIn(),
        [&](CStream& stream) {
            OutputInto output(stream);
            const bool made = WritePdf(output.Out(), cards, options, progress, report);
            output.Check();
            return made;
        },
        &problem);
    if (!problem.isEmpty()) {
        report.problem = problem;
    }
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
