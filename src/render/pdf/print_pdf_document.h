// A print PDF under construction: PDF/X document information, the output
// intent with the CMYK profile, pages with their trim and bleed boxes and
// shared resources, and the finished bytes.
#pragma once

#include "render/pdf/background_flate.h"
#include "render/pdf/pdf_content.h"
#include "render/pdf/pdf_metadata.h"
#include "render/pdf/pdf_paint_engine.h"
#include "render/pdf/pdf_profile_stream.h"
#include "render/pdf/pdf_resources.h"

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <future>
#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

namespace PoDoFo {
class PdfMemDocument;
} // namespace PoDoFo

class PrintPdfDocument {
public:
    // `title` goes into the document information; `embedFonts` as the
    // resources take it, `overprintBlack` as the pages' contents take it.
    PrintPdfDocument(const QString& title, bool embedFonts, bool overprintBlack = false);
    ~PrintPdfDocument();
    PrintPdfDocument(const PrintPdfDocument&) = delete;
    PrintPdfDocument& operator=(const PrintPdfDocument&) = delete;

    PdfPaintEngine& Engine() { return *engine_; }
    PdfResources& Resources() { return *resources_; }
    // An empty content that writes as the pages' contents do.
    PdfContent NewContent() const { return PdfContent(overprintBlack_); }

    // The content of a new page of `pageMm`; its operators are in device
    // pixels from the top-left corner.
    PdfContent& BeginPage(QSizeF pageMm);
    // Keeps the page with its boxes, in millimetres from the top-left, for
    // Finish to write.
    void EndPage(const QRectF& trimMm, const QRectF& bleedMm);

    int PageCount() const { return pages_; }
    // Writes the whole file into `out` in `version`; by default
    // PDF/X-1a:2001, or PDF/X-4 when a picture brought transparency. The
    // file goes out as it is written, never whole in memory.
    void Finish(std::ostream& out, std::optional<PdfXVersion> version = std::nullopt);

private:
    struct FinishedPage {
        QSizeF pageMm;
        QRectF trimMm;
        QRectF bleedMm;
    };
    // Adds the finished pages to the page tree in one step: added one by
    // one, each page would walk the tree's list of all earlier pages.
    void WritePages();

    // Hands the pages' contents held so far to the compressing thread.
    void SendContents();

    // First: the other members hand it work, and their futures outlive it.
    BackgroundFlate flate_;
    std::future<EncodedProfile> encodedProfile_;
    // Contents of finished pages not yet sent, and their size in bytes.
    std::vector<QByteArray> unsentContents_;
    qsizetype unsentBytes_ = 0;
    // The finished pages' contents, compressed in batches, in page order.
    std::vector<std::future<std::vector<QByteArray>>> encodedContents_;
    std::vector<FinishedPage> finishedPages_;
    std::unique_ptr<PoDoFo::PdfMemDocument> document_;
    std::unique_ptr<PdfResources> resources_;
    std::unique_ptr<PdfPaintEngine> engine_;
    std::unique_ptr<PdfContent> content_;
    QSizeF pageMm_;
    QString title_;
    QString profileDescription_;
    bool overprintBlack_ = false;
    int pages_ = 0;
};
