#include "render/pdf/print_pdf_document.h"

#include "base/colour/colour_service.h"
#include "base/services/version.h"
#include "render/pdf/pdf_paint_device.h"

#include <podofo/podofo.h>

#include <QTransform>

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
// Page contents go to the compressing thread in batches of about this many
// bytes.
constexpr qsizetype kContentBatchBytes = 256 * 1024;

PoDoFo::PdfString Utf8String(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8*>(utf8.constData()));
}

// A box in millimetres from the top-left as PDF's rectangle from the
// bottom-left in points.
PoDoFo::PdfRect PageRect(const QRectF& mm, double pageHeightMm) {
    return PoDoFo::PdfRect(mm.left() * kPointsPerMm, (pageHeightMm - mm.bottom()) * kPointsPerMm,
                           mm.width() * kPointsPerMm, mm.height() * kPointsPerMm);
}

// The printing condition of the CMYK profile: U.S. Web Coated (SWOP).
void AddOutputIntent(PoDoFo::PdfMemDocument& document,
                     std::future<std::vector<QByteArray>> encodedProfile) {
    PoDoFo::PdfDictionary intent;
    intent.AddKey("Type", PoDoFo::PdfName("OutputIntent"));
    intent.AddKey("S", PoDoFo::PdfName("GTS_PDFX"));
    intent.AddKey("OutputCondition", PoDoFo::PdfString("U.S. Web Coated (SWOP)"));
    intent.AddKey("OutputConditionIdentifier", PoDoFo::PdfString("CGATS TR 001"));
    intent.AddKey("RegistryName", PoDoFo::PdfString("http://www.color.org"));
    intent.AddKey("Info", PoDoFo::PdfString("U.S. Web Coated (SWOP) v2"));
    if (encodedProfile.valid()) {
        PoDoFo::PdfObject* stream = document.GetObjects().CreateObject(PoDoFo::PdfDictionary());
        stream->GetDictionary().AddKey("N", static_cast<PoDoFo::pdf_int64>(4));
        SetFlateStream(*stream, encodedProfile.get().front());
        intent.AddKey("DestOutputProfile", stream->Reference());
    }
    PoDoFo::PdfArray intents;
    intents.push_back(intent);
    document.GetCatalog()->GetDictionary().AddKey("OutputIntents", intents);
}

// PDF/X-4 names its version in the document's XMP metadata.
void AddPdfX4Metadata(PoDoFo::PdfMemDocument& document, const QString& title) {
    const QByteArray xmp =
        QByteArrayLiteral("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                          "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                          "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                          "<rdf:Description rdf:about=\"\" "
                          "xmlns:pdfxid=\"http://www.npes.org/pdfx/ns/id/\" "
                          "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                          "<pdfxid:GTS_PDFXVersion>PDF/X-4</pdfxid:GTS_PDFXVersion>\n"
                          "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">") +
        title.toHtmlEscaped().toUtf8() +
        QByteArrayLiteral("</rdf:li></rdf:Alt></dc:title>\n"
                          "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n"
                          "<?xpacket end=\"w\"?>");
    PoDoFo::PdfObject* metadata = document.GetObjects().CreateObject("Metadata");
    metadata->GetDictionary().AddKey("Subtype", PoDoFo::PdfName("XML"));
    // Metadata stays readable: no filter.
    PoDoFo::PdfMemoryInputStream bytes(xmp.constData(), xmp.size());
    metadata->GetStream()->SetRawData(&bytes);
    document.GetCatalog()->GetDictionary().AddKey("Metadata", metadata->Reference());
}

// The page objects under a node of the page tree, in order.
void CollectPages(PoDoFo::PdfVecObjects& objects, PoDoFo::PdfObject& node,
                  std::vector<PoDoFo::PdfObject*>& pages) {
    PoDoFo::PdfObject* kids = node.GetIndirectKey("Kids");
    if (kids == nullptr || !kids->IsArray()) {
        pages.push_back(&node);
        return;
    }
    for (const PoDoFo::PdfObject& kid : kids->GetArray()) {
        if (PoDoFo::PdfObject* child =
                kid.IsReference() ? objects.GetObject(kid.GetReference()) : nullptr) {
            CollectPages(objects, *child, pages);
        }
    }
}

} // namespace

PrintPdfDocument::PrintPdfDocument(const QString& title, bool embedFonts)
    : document_(std::make_unique<PoDoFo::PdfMemDocument>()),
      resources_(std::make_unique<PdfResources>(*document_, embedFonts)),
      engine_(std::make_unique<PdfPaintEngine>(*resources_)), title_(title) {
    const ColourService* service = ColourService::Instance();
    QByteArray profile = service != nullptr ? service->CmykProfileBytes() : QByteArray();
    if (!profile.isEmpty()) {
        encodedProfile_ = flate_.Encode({std::move(profile)});
    }
}

PrintPdfDocument::~PrintPdfDocument() = default;

PdfContent& PrintPdfDocument::BeginPage(QSizeF pageMm) {
    pageMm_ = pageMm;
    content_ = std::make_unique<PdfContent>();
    // Device pixels from the top-left corner onto PDF's points from the
    // bottom-left.
    const double scale = kPointsPerMm / PdfPaintDevice::kPixelsPerMm;
    content_->AppendMatrix(QTransform(scale, 0, 0, -scale, 0, pageMm.height() * kPointsPerMm));
    content_->AppendOperator("cm");
    engine_->SetContent(content_.get());
    return *content_;
}

void PrintPdfDocument::EndPage(const QRectF& trimMm, const QRectF& bleedMm) {
    engine_->SetContent(nullptr);
    unsentBytes_ += content_->Bytes().size();
    unsentContents_.push_back(content_->Bytes());
    if (unsentBytes_ >= kContentBatchBytes) {
        SendContents();
    }
    finishedPages_.push_back({pageMm_, trimMm, bleedMm});
    content_.reset();
    ++pages_;
}

void PrintPdfDocument::SendContents() {
    if (!unsentContents_.empty()) {
        encodedContents_.push_back(flate_.Encode(std::move(unsentContents_)));
    }
    unsentContents_.clear();
    unsentBytes_ = 0;
}

void PrintPdfDocument::WritePages() {
    SendContents();
    std::vector<PoDoFo::PdfRect> sizes;
    sizes.reserve(finishedPages_.size());
    for (const FinishedPage& finished : finishedPages_) {
        sizes.push_back(PageRect(QRectF(QPointF(0, 0), finished.pageMm), finished.pageMm.height()));
    }
    document_->CreatePages(sizes);
    // The tree is walked once: asked for page by page, it walks its list of
    // pages from the start for each.
    std::vector<PoDoFo::PdfObject*> pages;
    pages.reserve(finishedPages_.size());
    CollectPages(document_->GetObjects(), *document_->GetPagesTree()->GetObject(), pages);
    const std::size_t first = pages.size() - finishedPages_.size();
    std::vector<QByteArray> batch;
    std::size_t inBatch = 0;
    auto nextBatch = encodedContents_.begin();
    for (std::size_t i = 0; i < finishedPages_.size(); ++i) {
        FinishedPage& finished = finishedPages_[i];
        PoDoFo::PdfDictionary& dictionary = pages[first + i]->GetDictionary();
        PoDoFo::PdfObject* contents = pages[first + i]->GetIndirectKey("Contents");
        if (contents == nullptr) {
            contents = document_->GetObjects().CreateObject(PoDoFo::PdfDictionary());
            dictionary.AddKey("Contents", contents->Reference());
        }
        if (inBatch == batch.size()) {
            batch = (nextBatch++)->get();
            inBatch = 0;
        }
        SetFlateStream(*contents, batch[inBatch++]);
        const double height = finished.pageMm.height();
        PoDoFo::PdfVariant trim;
        PageRect(finished.trimMm, height).ToVariant(trim);
        dictionary.AddKey("TrimBox", trim);
        PoDoFo::PdfVariant bleed;
        PageRect(finished.bleedMm, height).ToVariant(bleed);
        dictionary.AddKey("BleedBox", bleed);
        dictionary.AddKey("Resources", resources_->Dictionary()->Reference());
    }
    finishedPages_.clear();
    encodedContents_.clear();
}

QByteArray PrintPdfDocument::Finish() {
    WritePages();
    resources_->Finish();
    AddOutputIntent(*document_, std::move(encodedProfile_));
    const bool pdfX4 = resources_->UsesTransparency();
    PoDoFo::PdfInfo* info = document_->GetInfo();
    info->SetTitle(Utf8String(title_));
    info->SetCreator(Utf8String(QStringLiteral("Corvessa ") + VersionText()));
    info->SetTrapped(PoDoFo::PdfName("False"));
    PoDoFo::PdfString now;
    PoDoFo::PdfDate().ToString(now);
    info->SetCustomKey("ModDate", now);
    if (pdfX4) {
        info->SetCustomKey("GTS_PDFXVersion", PoDoFo::PdfString("PDF/X-4"));
        AddPdfX4Metadata(*document_, title_);
        document_->SetPdfVersion(PoDoFo::ePdfVersion_1_6);
    } else {
        info->SetCustomKey("GTS_PDFXVersion", PoDoFo::PdfString("PDF/X-1:2001"));
        info->SetCustomKey("GTS_PDFXConformance", PoDoFo::PdfString("PDF/X-1a:2001"));
        document_->SetPdfVersion(PoDoFo::ePdfVersion_1_3);
    }
    PoDoFo::PdfRefCountedBuffer buffer;
    PoDoFo::PdfOutputDevice device(&buffer);
    document_->Write(&device);
    return QByteArray(buffer.GetBuffer(), static_cast<qsizetype>(device.GetLength()));
}
