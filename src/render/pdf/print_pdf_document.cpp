/*
 * Builds a print PDF with PoDoFo in stages. The constructor starts encoding the CMYK profile on
 * its own thread. Each BeginPage/EndPage pair records one page's content and boxes, and full
 * batches of contents go to a background compressor. Finish adds all pages to the page tree in one
 * step, attaches the compressed contents, the output intent and the metadata, and streams the file
 * out. Pages are begun and ended in pairs before Finish. Finish takes the profile future and the
 * content futures. When no PDF/X version is given, it follows from whether the resources recorded
 * transparency.
 */
#include "render/pdf/print_pdf_document.h"

#include "base/colour/colour_service.h"
#include "base/colour/profile_description.h"
#include "render/pdf/pdf_metadata.h"
#include "render/pdf/pdf_paint_device.h"
#include "render/pdf/pdf_profile_stream.h"

#include <podofo/podofo.h>

#include <QTransform>

#include <ostream>

namespace {

// There are 72 points to the inch and 25.4 mm to the inch, so 1 mm is about 2.8346 pt, and an A4
// height of 297 mm becomes about 841.89 pt.
constexpr double kPointsPerMm = 72.0 / 25.4;
// Page contents go to the compressing thread in batches of about this many
// bytes.
constexpr qsizetype kContentBatchBytes = 256 * 1024;

// Hands PoDoFo the text as UTF-8 bytes, so titles and profile descriptions are not limited to one
// byte per character.
PoDoFo::PdfString Utf8String(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8*>(utf8.constData()));
}

// A box in millimetres from the top-left as PDF's rectangle from the
// bottom-left in points.
PoDoFo::PdfRect PageRect(const QRectF& mm, double pageHeightMm) {
    // The y origin moves from the top to the bottom by subtracting the box's bottom edge from the
    // page height. For example, a 63 × 88 mm box at (3, 3) on a 297 mm high page becomes x = 8.50
    // pt, y = (297 − 91) × 2.8346 = 583.94 pt, width 178.58 pt and height 249.45 pt.
    return PoDoFo::PdfRect(mm.left() * kPointsPerMm, (pageHeightMm - mm.bottom()) * kPointsPerMm,
                           mm.width() * kPointsPerMm, mm.height() * kPointsPerMm);
}

// The printing condition: the registered one of the CMYK profile, which
// is described by the profile's own description.
void AddOutputIntent(PoDoFo::PdfMemDocument& document, const QString& profileDescription,
                     std::future<EncodedProfile> encodedProfile) {
    PoDoFo::PdfDictionary intent;
    intent.AddKey("Type", PoDoFo::PdfName("OutputIntent"));
    intent.AddKey("S", PoDoFo::PdfName("GTS_PDFX"));
    intent.AddKey("OutputConditionIdentifier", PoDoFo::PdfString("CGATS TR 001"));
    intent.AddKey("RegistryName", PoDoFo::PdfString("http://www.color.org"));
    // Without a readable description, OutputCondition and Info are left out rather than written
    // empty.
    if (!profileDescription.isEmpty()) {
        intent.AddKey("OutputCondition", Utf8String(profileDescription));
        intent.AddKey("Info", Utf8String(profileDescription));
    }
    // The profile is embedded only when the constructor started encoding it, that is, when the
    // colour service supplied profile bytes. get() waits here for the background encoding to
    // finish.
    if (encodedProfile.valid()) {
        PoDoFo::PdfObject* stream = document.GetObjects().CreateObject(PoDoFo::PdfDictionary());
        // N is the number of colour components, four for a CMYK profile.
        stream->GetDictionary().AddKey("N", static_cast<PoDoFo::pdf_int64>(4));
        SetProfileStream(*stream, encodedProfile.get());
        intent.AddKey("DestOutputProfile", stream->Reference());
    }
    PoDoFo::PdfArray intents;
    intents.push_back(intent);
    // The catalog gets an OutputIntents array holding this one intent.
    document.GetCatalog()->GetDictionary().AddKey("OutputIntents", intents);
}

// The XMP packet and the document information, saying the same.
void AddMetadata(PoDoFo::PdfMemDocument& document, const PdfDocumentFacts& facts) {
    const QByteArray xmp = XmpPacket(facts);
    // The XMP packet gets its own metadata stream object, which the catalog references.
    PoDoFo::PdfObject* metadata = document.GetObjects().CreateObject("Metadata");
    metadata->GetDictionary().AddKey("Subtype", PoDoFo::PdfName("XML"));
    // Metadata stays readable: no filter.
    PoDoFo::PdfMemoryInputStream bytes(xmp.constData(), xmp.size());
    metadata->GetStream()->SetRawData(&bytes);
    document.GetCatalog()->GetDictionary().AddKey("Metadata", metadata->Reference());

    PoDoFo::PdfInfo* info = document.GetInfo();
    // The Info dictionary takes its entries from the same facts as the XMP packet, so the two
    // agree.
    for (const auto& [key, text] : InfoTexts(facts)) {
        info->SetCustomKey(PoDoFo::PdfName(key.constData()), Utf8String(text));
    }
    info->SetTrapped(PoDoFo::PdfName("False"));
}

// The page objects under a node of the page tree, in order.
void CollectPages(PoDoFo::PdfVecObjects& objects, PoDoFo::PdfObject& node,
                  std::vector<PoDoFo::PdfObject*>& pages) {
    // A node without a Kids array counts as a page, so the leaves come out depth-first, in
    // document order. Kids that are not references are skipped.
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

// The initialiser order matters: resources_ is built on *document_ and engine_ on *resources_, and
// the header declares them in that order.
PrintPdfDocument::PrintPdfDocument(const QString& title, bool embedFonts, bool overprintBlack)
    : document_(std::make_unique<PoDoFo::PdfMemDocument>()),
      resources_(std::make_unique<PdfResources>(*document_, embedFonts)),
      engine_(std::make_unique<PdfPaintEngine>(*resources_)), title_(title),
      overprintBlack_(overprintBlack) {
    // With no colour service the profile stays empty. Then no encoding is started, and the output
    // intent carries no DestOutputProfile.
    const ColourService* service = ColourService::Instance();
    QByteArray profile = service != nullptr ? service->CmykProfileBytes() : QByteArray();
    profileDescription_ = ProfileDescription(std::span(
        reinterpret_cast<const std::uint8_t*>(profile.constData()),
        static_cast<std::size_t>(profile.size())));
    if (!profile.isEmpty()) {
        // std::launch::async runs the encoding on its own thread, so it overlaps page drawing.
        // Finish collects the result, and a future from std::async waits for its task when
        // destroyed.
        encodedProfile_ = std::async(std::launch::async, EncodeProfile, std::move(profile));
    }
}

PrintPdfDocument::~PrintPdfDocument() = default;

PdfContent& PrintPdfDocument::BeginPage(QSizeF pageMm) {
    pageMm_ = pageMm;
    content_ = std::make_unique<PdfContent>(overprintBlack_);
    // Device pixels from the top-left corner onto PDF's points from the
    // bottom-left.
    const double scale = kPointsPerMm / PdfPaintDevice::kPixelsPerMm;
    // Flips y and lifts the origin by the page height in points. Device pixel (0, 0) therefore
    // lands at the page's top-left corner, and each device pixel scales by kPointsPerMm /
    // kPixelsPerMm.
    content_->AppendMatrix(QTransform(scale, 0, 0, -scale, 0, pageMm.height() * kPointsPerMm));
    content_->AppendOperator("cm");
    engine_->SetContent(content_.get());
    return *content_;
}

void PrintPdfDocument::EndPage(const QRectF& trimMm, const QRectF& bleedMm) {
    // The engine is detached before content_ is reset below, so it never keeps a pointer to a
    // destroyed content.
    engine_->SetContent(nullptr);
    unsentBytes_ += content_->Bytes().size();
    unsentContents_.push_back(content_->Bytes());
    // A batch is sent once it reaches 256 KiB. A batch can therefore exceed that by up to one
    // page's bytes, and small documents send nothing until WritePages.
    if (unsentBytes_ >= kContentBatchBytes) {
        SendContents();
    }
    // finishedPages_ and the queued contents stay in the same page order. WritePages pairs them
    // one-to-one on this basis.
    finishedPages_.push_back({pageMm_, trimMm, bleedMm});
    content_.reset();
    ++pages_;
}

// Each stored future yields the compressed contents of one batch, in the order they were sent.
void PrintPdfDocument::SendContents() {
    if (!unsentContents_.empty()) {
        encodedContents_.push_back(flate_.Encode(std::move(unsentContents_)));
    }
    // After the move the vector is in an unspecified state. clear() makes it empty again for the
    // next batch.
    unsentContents_.clear();
    unsentBytes_ = 0;
}

void PrintPdfDocument::WritePages() {
    // Sends whatever is still unsent, so every finished page has its compressed content in some
    // batch.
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
    // The new pages are the last ones in the tree. With 2 pages already present and 5 finished,
    // first = 2.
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
        // Starts with batch empty and inBatch 0, so the first page pulls the first future. A later
        // batch is fetched when the current one is used up. get() blocks until that batch is
        // compressed. Batch sizes equal the number of pages sent in them, so the pages stay
        // aligned.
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
        // Every page points to the one shared resources dictionary.
        dictionary.AddKey("Resources", resources_->Dictionary()->Reference());
    }
    finishedPages_.clear();
    encodedContents_.clear();
}

void PrintPdfDocument::Finish(std::ostream& out, std::optional<PdfXVersion> version) {
    // Pages are written first so that all content is in place before the resources are finished.
    // UsesTransparency is read only after resources_->Finish.
    WritePages();
    resources_->Finish();
    AddOutputIntent(*document_, profileDescription_, std::move(encodedProfile_));
    if (!version) {
        // X-4 when any picture brought transparency, otherwise X-1a.
        version = resources_->UsesTransparency() ? PdfXVersion::kX4 : PdfXVersion::kX1a;
    }
    AddMetadata(*document_, NewDocumentFacts(*version, title_));
    // PDF 1.6 is written for PDF/X-4, and PDF 1.3 otherwise.
    document_->SetPdfVersion(*version == PdfXVersion::kX4 ? PoDoFo::ePdfVersion_1_6
                                                          : PoDoFo::ePdfVersion_1_3);
    PoDoFo::PdfOutputDevice device(&out);
    document_->Write(&device);
    out.flush();
}
