/*
 * Tests the print PDF writer end to end. The fixture builds designs of cards, WritePrintPdf writes
 * them, and the file is read back with PoDoFo and with command-line tools: poppler's pdfinfo,
 * pdftoppm, pdffonts and pdftotext, plus Ghostscript and zbarimg. The checks cover inks, fonts,
 * page boxes, imposition on sheets, duplex backs, metadata, transparency flattening, overprint and
 * repeated artwork. Helpers render a page into CMYK plates, read words with their boxes and parse
 * crop marks out of page content. The last tests exercise the lower pieces directly: module
 * stencils, sheet imposition, background compression and glyph run order.
 */
#include "render/pdf/print_pdf.h"

#include "base/colour/colour_service.h"
#include "base/graphics/logfont.h"
#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "model/document/list_of_fill_styles.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_meta_file.h"
#include "objects/kinds/draw_qr_code.h"
#include "objects/kinds/qr_content.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"
#include "render/output/card_png_export.h"
#include "render/pdf/background_flate.h"
#include "render/pdf/pdf_module_mask.h"
#include "render/pdf/pdf_paint_device.h"
#include "render/pdf/pdf_paint_engine.h"
#include "render/pdf/print_pdf_document.h"
#include "support/failing_writes.h"
#include "support/picture_files.h"
#include "support/test_files.h"

#include <podofo/podofo.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainterPath>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimeZone>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

namespace {

// Inks run from 0 to 255 and the file writes them as fractions, so kCyan appears in content as "1
// 0 0 0 k".
constexpr CmykColour kCyan = MakeCmyk(255, 0, 0, 0);
constexpr CmykColour kMagenta = MakeCmyk(0, 255, 0, 0);
// 72 points to the inch over 25.4 mm to the inch.
constexpr double kPointsPerMm = 72.0 / 25.4;

// The threads of this process now.
int ThreadCount() {
    // Each entry in /proc/self/task is one thread, so this works only on Linux.
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}

// Runs a checker from Debian's poppler or Ghostscript; its output and
// whether it ended well.
struct ToolRun {
    bool ok = false;
    QString output;
};

// Merged channels put the tool's error messages into output as well. A tool that does not start,
// or does not finish within two minutes, gives the default result: not ok and no output.
ToolRun RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            QString::fromUtf8(process.readAll())};
}

// The bounding box of the pixels that pass `match`; null when none do.
template <typename Match> QRect BoxOf(const QImage& image, Match match) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (match(image.pixelColor(x, y))) {
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

// Thresholds for how cyan ink comes out in an RGB rendering: little red, much green and blue.
bool IsCyan(const QColor& colour) {
    return colour.red() < 120 && colour.green() > 120 && colour.blue() > 180;
}

bool IsDark(const QColor& colour) {
    return colour.red() < 90 && colour.green() < 90 && colour.blue() < 90;
}

class PrintPdfTest : public ::testing::Test {
protected:
    // 960 x 280 units hold a front face and, 500 units further on, a back face, so each card
    // written as face pages gives two pages.
    COrvikDoc& AddCard() {
        COrvikDoc& card = design.AppendNewCard();
        card.details.pageWidth = 960;
        card.details.pageHeight = 280;
        return card;
    }

    // A new fill style and a line style, both in the given inks, are added to the card's lists.
    // The square refers to them by the indexes Add returns, so its fill and outline print in
    // exactly those inks.
    static void AddBox(COrvikDoc& card, DesignRect box, CmykColour inks, int fill = kFillSolid) {
        auto square = std::make_unique<CDrawSquare>(&card, kKindRectangle);
        square->SetCornerA({box.x1, box.y1});
        square->SetCornerB({box.x2, box.y2});
        square->fillStyle = static_cast<std::uint16_t>(
            card.options.fillStyles.Add(std::make_unique<ListOfFillStyles>(fill, inks), -1));
        square->lineStyle = static_cast<std::uint16_t>(
            card.options.styles.Add(std::make_unique<ListOfStyles>(5, 0, inks), -1));
        square->SetAwaitingFirstPoint(false);
        card.Add(std::move(square));
    }

    // With a face name, font 0 is copied with a height of -40 and registered as a new font;
    // without one the text keeps the default font index. The colour is full black ink, and the
    // screen colour is derived from it.
    static void AddText(COrvikDoc& card, const QString& text, DesignPoint at,
                        const QString& face = {}) {
        auto object = std::make_unique<CDrawText>(&card);
        if (!face.isEmpty()) {
            LOGFONTW font = card.options.fonts.Get(0).font;
            font.lfHeight = -40;
            SetFaceName(font, face);
            object->fontIndex = static_cast<std::uint16_t>(card.options.AddFont(font, -1));
        }
        object->text = text;
        object->SetCornerA(at);
        object->colour = MakeCmyk(0, 0, 0, 255);
        object->displayColour = ScreenColourOf(object->colour);
        object->SetAwaitingFirstPoint(false);
        card.Add(std::move(object));
    }

    // The JPEG bytes are kept in jpeg so a test can compare the embedded stream with them byte for
    // byte. ASSERT_TRUE in a void helper only leaves this helper when it fails.
    void AddCmykJpeg(COrvikDoc& card, DesignRect box) {
        jpeg = MakeCmykJpeg(16, 8, 0, 200, 40, 10);
        auto picture = std::make_unique<CDrawMetaFile>(&card);
        ASSERT_TRUE(picture->SetImageFromFile(
            WriteTestFile(folder.filePath(QStringLiteral("cmyk.jpg")), jpeg)));
        picture->SetCornerA({box.x1, box.y1});
        picture->SetCornerB({box.x2, box.y2});
        card.Add(std::move(picture));
    }

    // Records the path so that ReadPdf and the tools open the same file that was written.
    PdfWriteReport Write(const PdfPrintOptions& options, const QString& name = "cards.pdf") {
        path = folder.filePath(name);
        return WritePrintPdf(design, path, options);
    }

    QTemporaryDir folder;
    COrvikMultiDoc design;
    QByteArray jpeg;
    QString path;
};

// The file read back with PoDoFo: each page's operators, unpacked.
class ReadPdf {
public:
    // Logging is silenced before loading so PoDoFo's messages stay out of the test output;
    // encodeName gives the local 8-bit file name.
    explicit ReadPdf(const QString& path) {
        Quiet();
        document.Load(QFile::encodeName(path).constData());
    }
    explicit ReadPdf(const QByteArray& file) {
        Quiet();
        document.LoadFromBuffer(file.constData(), file.size());
    }

    int Pages() const { return document.GetPageCount(); }

    // GetFilteredCopy decompresses the stream into a buffer PoDoFo allocates; it is copied into a
    // QByteArray and then freed with podofo_free.
    QByteArray Content(int page) const {
        char* buffer = nullptr;
        PoDoFo::pdf_long length = 0;
        document.GetPage(page)->GetContents()->GetStream()->GetFilteredCopy(&buffer, &length);
        QByteArray bytes(buffer, static_cast<qsizetype>(length));
        PoDoFo::podofo_free(buffer);
        return bytes;
    }

    // The first object whose dictionary holds key with the name value.
    const PoDoFo::PdfObject* FindWithName(const char* key, const char* value) const {
        for (const PoDoFo::PdfObject* object : document.GetObjects()) {
            if (object->IsDictionary() && object->GetDictionary().HasKey(key) &&
                object->GetDictionary().GetKey(key)->IsName() &&
                object->GetDictionary().GetKey(key)->GetName().GetName() == value) {
                return object;
            }
        }
        return nullptr;
    }

    PoDoFo::PdfMemDocument document;

private:
    static void Quiet() {
        PoDoFo::PdfError::EnableDebug(false);
        PoDoFo::PdfError::EnableLogging(false);
    }
};

// One card gives two pages, front and back. The cyan box fills as "1 0 0 0 k" and the text as "0 0
// 0 1 k", both CMYK fill operators. The regular expression rejects any RGB, grey or generic colour
// operator on the page.
TEST_F(PrintPdfTest, ObjectColoursAreTheCardsInksAndTheCmykJpegKeepsItsBytes) {
    COrvikDoc& card = AddCard();
    AddBox(card, {{40, 40}, {200, 140}}, kCyan);
    AddText(card, QStringLiteral("Corvessa 名片"), {40, 220});
    AddCmykJpeg(card, {{260, 40}, {420, 120}});
    const PdfWriteReport report = Write({});
    ASSERT_TRUE(report.written) << report.problem.toStdString();
    EXPECT_EQ(report.pages, 2);

    const ReadPdf pdf(path);
    const QByteArray content = pdf.Content(0);
    EXPECT_TRUE(content.contains("\n1 0 0 0 k\n")) << content.left(600).toStdString();
    EXPECT_TRUE(content.contains("\n0 0 0 1 k\n"));
    // No colour of an object goes through RGB or grey.
    static const QRegularExpression rgb(QStringLiteral("\\s(rg|RG|g|G|sc|SC)\\n"));
    EXPECT_FALSE(QString::fromLatin1(content).contains(rgb));
    // Texts are glyphs of a Type 3 font shown with TJ, not paths.
    EXPECT_TRUE(content.contains("TJ"));
    EXPECT_NE(pdf.FindWithName("Subtype", "Type3"), nullptr);

    // The unfiltered stream of the DCT image must equal the input JPEG, so CMYK JPEGs are embedded
    // as they are, not decoded and encoded again.
    const PoDoFo::PdfObject* image = pdf.FindWithName("Filter", "DCTDecode");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetDictionary().GetKey("ColorSpace")->GetName().GetName(), "DeviceCMYK");
    char* raw = nullptr;
    PoDoFo::pdf_long length = 0;
    image->GetStream()->GetCopy(&raw, &length);
    EXPECT_EQ(QByteArray(raw, static_cast<qsizetype>(length)), jpeg);
    PoDoFo::podofo_free(raw);

    // PDF/X-1a: version key, and the output intent with the CMYK profile.
    const PoDoFo::PdfObject* intents =
        pdf.document.GetCatalog()->GetDictionary().GetKey("OutputIntents");
    ASSERT_NE(intents, nullptr);
    const PoDoFo::PdfDictionary& intent = intents->GetArray()[0].GetDictionary();
    EXPECT_EQ(intent.GetKey("S")->GetName().GetName(), "GTS_PDFX");
    const PoDoFo::PdfObject* profile =
        pdf.document.GetObjects().GetObject(intent.GetKey("DestOutputProfile")->GetReference());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetDictionary().GetKeyAsLong("N"), 4);
    const PoDoFo::PdfObject* version =
        pdf.document.GetInfo()->GetObject()->GetDictionary().GetKey("GTS_PDFXVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetString().GetStringUtf8(), "PDF/X-1:2001");
}

// An RGB PNG with alpha on three cards: a single image object with an SMask, in DeviceCMYK. Its
// alpha makes the file PDF/X-4, which brings PDF 1.6 and an XMP metadata stream.
TEST_F(PrintPdfTest, AnRgbPictureBecomesInksOnceAndItsAlphaMakesTheFilePdfX4) {
    const QString png = WriteTestFile(folder.filePath(QStringLiteral("logo.png")),
                                      MakePng(6, 4, PngKind::RgbAlpha, Qt::darkGreen));
    for (int index = 0; index < 3; ++index) {
        COrvikDoc& card = AddCard();
        auto picture = std::make_unique<CDrawMetaFile>(&card);
        ASSERT_TRUE(picture->SetImageFromFile(png));
        picture->SetCornerA({40, 40});
        picture->SetCornerB({160, 120});
        card.Add(std::move(picture));
    }
    ASSERT_TRUE(Write({}).written);
    const ReadPdf pdf(path);
    int images = 0;
    // Only image objects are expected to carry an SMask key, so counting them counts the pictures.
    for (const PoDoFo::PdfObject* object : pdf.document.GetObjects()) {
        if (object->IsDictionary() && object->GetDictionary().HasKey("SMask")) {
            ++images;
            EXPECT_EQ(object->GetDictionary().GetKey("ColorSpace")->GetName().GetName(),
                      "DeviceCMYK");
        }
    }
    // The same picture on three cards is one picture in the file.
    EXPECT_EQ(images, 1);
    const PoDoFo::PdfObject* version =
        pdf.document.GetInfo()->GetObject()->GetDictionary().GetKey("GTS_PDFXVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetString().GetStringUtf8(), "PDF/X-4");
    EXPECT_EQ(pdf.document.GetPdfVersion(), PoDoFo::ePdfVersion_1_6);
    EXPECT_NE(pdf.document.GetCatalog()->GetDictionary().GetKey("Metadata"), nullptr);
}

// The poppler and Ghostscript tools must accept the file, and the page must match the on-screen
// picture of the card. pdfinfo's boxes, converted from points to millimetres, give a trim of 90 x
// 54 mm and a bleed 1 mm larger on each side.
TEST_F(PrintPdfTest, CheckersAcceptTheFileAndTheCardLandsWhereTheScreenShowsIt) {
    COrvikDoc& card = AddCard();
    AddBox(card, {{60, 50}, {220, 150}}, kCyan);
    AddText(card, QStringLiteral("Hg 名片"), {250, 200});
    ASSERT_TRUE(Write({}).written);

    const ToolRun boxes = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), path});
    ASSERT_TRUE(boxes.ok) << boxes.output.toStdString();
    // pdfinfo prints each box as four numbers, left, bottom, right and top, so the size is the
    // difference of 3 and 1 and of 4 and 2. A missing line gives an invalid QSizeF, whose negative
    // sizes fail the checks.
    const auto boxSize = [&](const char* name) {
        const QRegularExpression line(QStringLiteral("%1:\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"
                                                     "\\s+([-\\d.]+)")
                                          .arg(QLatin1String(name)));
        const QRegularExpressionMatch match = line.match(boxes.output);
        return match.hasMatch()
                   ? QSizeF(match.captured(3).toDouble() - match.captured(1).toDouble(),
                            match.captured(4).toDouble() - match.captured(2).toDouble()) /
                         kPointsPerMm
                   : QSizeF();
    };
    EXPECT_NEAR(boxSize("TrimBox").width(), 90.0, 0.05);
    EXPECT_NEAR(boxSize("TrimBox").height(), 54.0, 0.05);
    EXPECT_NEAR(boxSize("BleedBox").width(), 92.0, 0.05);
    EXPECT_NEAR(boxSize("BleedBox").height(), 56.0, 0.05);
    EXPECT_TRUE(boxes.output.contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))));

    // Ghostscript renders to the null device and stops at the first error, so it serves only as a
    // check of the file.
    const ToolRun ghostscript = RunTool(
        QStringLiteral("gs"),
        {QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"), QStringLiteral("-dPDFSTOPONERROR"),
         QStringLiteral("-sDEVICE=nullpage"), QStringLiteral("-q"), path});
    EXPECT_TRUE(ghostscript.ok) << ghostscript.output.toStdString();
    EXPECT_FALSE(ghostscript.output.contains(QStringLiteral("Error"), Qt::CaseInsensitive))
        << ghostscript.output.toStdString();

    // Page 1 at 127 dots per inch: one pixel per design unit, the bleed's
    // corner 10 mm (50 pixels) in from the page's.
    const QString stem = folder.filePath(QStringLiteral("page"));
    const ToolRun render =
        RunTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("127"), QStringLiteral("-f"),
                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                 QStringLiteral("-png"), QStringLiteral("-singlefile"), path, stem});
    ASSERT_TRUE(render.ok) << render.output.toStdString();
    const QImage page(stem + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    const QImage screen = RenderExportPicture(card, {}).Image();
    ASSERT_FALSE(screen.isNull());

    // Moving the rendered page 50 pixels up and left brings its bleed corner onto the screen
    // picture's origin, so the cyan boxes can be compared directly within 3 pixels.
    const QPoint slug(50, 50);
    const QRect pdfBox = BoxOf(page, IsCyan).translated(-slug);
    const QRect screenBox = BoxOf(screen, IsCyan);
    ASSERT_FALSE(screenBox.isNull());
    EXPECT_LE((pdfBox.topLeft() - screenBox.topLeft()).manhattanLength(), 3);
    EXPECT_LE((pdfBox.bottomRight() - screenBox.bottomRight()).manhattanLength(), 3);

    // The text: dark pixels inside the face, away from the crop marks and
    // the screen's design frame.
    const QRect textArea(QPoint(230, 100), QSize(200, 150));
    const QRect pdfText = BoxOf(page.copy(textArea.translated(slug)), IsDark);
    const QRect screenText = BoxOf(screen.copy(textArea), IsDark);
    ASSERT_FALSE(screenText.isNull());
    EXPECT_LE((pdfText.topLeft() - screenText.topLeft()).manhattanLength(), 4);
    EXPECT_LE((pdfText.bottomRight() - screenText.bottomRight()).manhattanLength(), 4);
}

// A cross hatch in magenta over a cyan box knocks out the cyan over its whole area, so only hatch
// lines and white paper show inside it. At 127 dpi and 50 pixels of slug, page pixels (160, 140)
// to (260, 180) are design units 110 to 210 by 90 to 130, inside the hatch box of 100 to 240 by 80
// to 160.
TEST_F(PrintPdfTest, AHatchHidesWhatLiesUnderItBehindItsLinesAsOnTheScreen) {
    COrvikDoc& card = AddCard();
    AddBox(card, {{40, 40}, {300, 200}}, kCyan);
    constexpr int kCrossHatch = 5;
    AddBox(card, {{100, 80}, {240, 160}}, kMagenta, kCrossHatch);
    ASSERT_TRUE(Write({}).written);
    const QString stem = folder.filePath(QStringLiteral("hatch"));
    ASSERT_TRUE(RunTool(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("127"), QStringLiteral("-f"),
                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                         QStringLiteral("-png"), QStringLiteral("-singlefile"), path, stem})
                    .ok);
    const QImage page(stem + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // Inside the hatch (50 pixels of slug in from the page's corner): its
    // lines and the paper between them, no cyan; around it, cyan.
    const QImage inside = page.copy(QRect(QPoint(160, 140), QSize(100, 40)));
    EXPECT_TRUE(BoxOf(inside, IsCyan).isNull());
    EXPECT_FALSE(
        BoxOf(inside, [](const QColor& colour) { return colour.lightness() > 240; }).isNull());
    EXPECT_FALSE(BoxOf(inside, [](const QColor& colour) {
                     return colour.red() > 150 && colour.green() < 120;
                 }).isNull());
    // Design units 50 to 80 lie inside the cyan box but outside the hatch, so cyan must show
    // there.
    EXPECT_FALSE(BoxOf(page.copy(QRect(QPoint(100, 100), QSize(30, 30))), IsCyan).isNull());
}

// The same two texts, one in a CJK face and one in a Latin face, are written once as outlines and
// once with embedded fonts. The renders must match, and the embedded file must keep the text.
TEST_F(PrintPdfTest, EmbeddedFontsShowTheSameGlyphsAsOutlinesAndKeepTheText) {
    COrvikDoc& card = AddCard();
    AddText(card, QStringLiteral("Corvessa 名片"), {40, 100}, QStringLiteral("宋体"));
    AddText(card, QStringLiteral("Hg Arial 5"), {40, 200}, QStringLiteral("Arial"));
    // Each mode writes its own file and renders page 1 at 127 dpi; the lambda returns the rendered
    // page.
    const auto render = [&](bool embedFonts) {
        PdfPrintOptions options;
        options.embedFonts = embedFonts;
        const QString name = embedFonts ? QStringLiteral("fonts") : QStringLiteral("outlines");
        EXPECT_TRUE(Write(options, name + QStringLiteral(".pdf")).written);
        const QString stem = folder.filePath(name);
        EXPECT_TRUE(RunTool(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-r"), QStringLiteral("127"), QStringLiteral("-f"),
                             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                             QStringLiteral("-png"), QStringLiteral("-singlefile"), path, stem})
                        .ok);
        return QImage(stem + QStringLiteral(".png"));
    };
    const QImage outlines = render(false);
    const QImage fonts = render(true);
    ASSERT_FALSE(outlines.isNull());
    ASSERT_EQ(fonts.size(), outlines.size());

    // A CID-keyed CFF face (the CJK face) and a TrueType face (Arial's
    // stand-in), each embedded as a subset with its text map; no Type 3.
    const ToolRun listed = RunTool(QStringLiteral("pdffonts"), {path});
    ASSERT_TRUE(listed.ok) << listed.output.toStdString();
    EXPECT_TRUE(listed.output.contains(QStringLiteral("CID Type 0C")))
        << listed.output.toStdString();
    EXPECT_TRUE(listed.output.contains(QStringLiteral("CID TrueType")));
    EXPECT_FALSE(listed.output.contains(QStringLiteral("Type 3")));
    // In pdffonts output the encoding column is followed by the emb, sub and uni columns, so this
    // matches a font that is embedded, subset and mapped to Unicode; both faces must match.
    static const QRegularExpression embeddedSubsetMapped(
        QStringLiteral("Identity-H\\s+yes\\s+yes\\s+yes"));
    EXPECT_EQ(listed.output.count(embeddedSubsetMapped), 2) << listed.output.toStdString();

    const ToolRun text = RunTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                  QStringLiteral("1"), path, QStringLiteral("-")});
    EXPECT_TRUE(text.output.contains(QStringLiteral("Corvessa 名片"))) << text.output.toStdString();
    EXPECT_TRUE(text.output.contains(QStringLiteral("Hg Arial 5")));

    const ToolRun ghostscript = RunTool(
        QStringLiteral("gs"),
        {QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"), QStringLiteral("-dPDFSTOPONERROR"),
         QStringLiteral("-sDEVICE=nullpage"), QStringLiteral("-q"), path});
    EXPECT_TRUE(ghostscript.ok) << ghostscript.output.toStdString();

    // The same glyphs in the same places: a dark pixel of one picture has
    // a darkish pixel next to it in the other, edges drawn a little
    // differently aside. A wrong glyph or width would leave hundreds alone.
    const auto lonelyDarkPixels = [](const QImage& one, const QImage& other) {
        int dark = 0;
        int lonely = 0;
        for (int y = 1; y + 1 < one.height(); ++y) {
            for (int x = 1; x + 1 < one.width(); ++x) {
                if (one.pixelColor(x, y).lightness() >= 100) {
                    continue;
                }
                ++dark;
                bool matched = false;
                for (int dy = -1; dy <= 1 && !matched; ++dy) {
                    for (int dx = -1; dx <= 1 && !matched; ++dx) {
                        matched = other.pixelColor(x + dx, y + dy).lightness() < 160;
                    }
                }
                lonely += matched ? 0 : 1;
            }
        }
        EXPECT_GT(dark, 500);
        return lonely;
    };
    EXPECT_LE(lonelyDarkPixels(fonts, outlines), 10);
    EXPECT_LE(lonelyDarkPixels(outlines, fonts), 10);
}

// A cyan box on the front and a magenta box on the back. As separate face pages each page holds
// only its own ink; as whole pages the single page holds both.
TEST_F(PrintPdfTest, FrontAndBackBecomeConsecutivePagesOrOnePage) {
    COrvikDoc& card = AddCard();
    AddBox(card, {{40, 40}, {200, 140}}, kCyan);
    AddBox(card, {{560, 40}, {720, 140}}, kMagenta);

    struct Case {
        bool wholePages;
        int pages;
    };
    for (const Case& test : {Case{false, 2}, Case{true, 1}}) {
        PdfPrintOptions options;
        options.wholePages = test.wholePages;
        ASSERT_TRUE(Write(options).written);
        const ReadPdf pdf(path);
        ASSERT_EQ(pdf.Pages(), test.pages);
        if (test.pages == 2) {
            EXPECT_TRUE(pdf.Content(0).contains("\n1 0 0 0 k\n"));
            EXPECT_FALSE(pdf.Content(0).contains("\n0 1 0 0 k\n"));
            EXPECT_TRUE(pdf.Content(1).contains("\n0 1 0 0 k\n"));
            EXPECT_FALSE(pdf.Content(1).contains("\n1 0 0 0 k\n"));
        } else {
            EXPECT_TRUE(pdf.Content(0).contains("\n1 0 0 0 k\n"));
            EXPECT_TRUE(pdf.Content(0).contains("\n0 1 0 0 k\n"));
        }
    }
}

// Twenty-five cards at ten faces a sheet need three sheets, each written as a front page and a
// back page, so six pages on portrait A4.
TEST_F(PrintPdfTest, TwentyFiveCardsOnA4GiveThreeSheetPairsWithMirroredBacks) {
    for (int index = 0; index < 25; ++index) {
        COrvikDoc& card = AddCard();
        // The front's box on the left of its face, the back's on the left
        // of its face too: mirrored sheets put the back box behind the
        // front's right half.
        AddBox(card, {{20, 20}, {120, 260}}, kCyan);
        AddBox(card, {{520, 20}, {620, 260}}, kMagenta);
        AddText(card, QString::number(index + 1), {200, 150});
    }
    PdfPrintOptions options;
    options.sheet = ParseSheetSize(QStringLiteral("A4"));
    const PdfWriteReport report = Write(options);
    ASSERT_TRUE(report.written) << report.problem.toStdString();
    EXPECT_EQ(report.pages, 6);

    const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.output.contains(QRegularExpression(QStringLiteral("Pages:\\s+6"))));
    EXPECT_TRUE(info.output.contains(QStringLiteral("595.276 x 841.89 pts (A4)")))
        << info.output.toStdString();

    // Sheets 1 and 2 at 25.4 dots per inch: one pixel a millimetre.
    const QString stem = folder.filePath(QStringLiteral("sheet"));
    ASSERT_TRUE(RunTool(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("25.4"), QStringLiteral("-f"),
                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"),
                         QStringLiteral("-png"), path, stem})
                    .ok);
    const QImage front(stem + QStringLiteral("-1.png"));
    const QImage back(stem + QStringLiteral("-2.png"));
    ASSERT_FALSE(front.isNull());
    ASSERT_FALSE(back.isNull());
    const auto isMagenta = [](const QColor& colour) {
        return colour.red() > 180 && colour.green() < 120 && colour.blue() > 80;
    };
    // Row 1 of the front: cyan boxes at the left of both columns; of the
    // back, turned over about the sheet's upright axis, magenta at the left
    // of each face means at the right of each front.
    const int row = 30;
    // Returns the x of each pixel where a run of matching pixels starts along the row.
    const auto runsAlong = [&](const QImage& sheet, auto match) {
        std::vector<int> starts;
        bool inside = false;
        for (int x = 0; x < sheet.width(); ++x) {
            const bool hit = match(sheet.pixelColor(x, row));
            if (hit && !inside) {
                starts.push_back(x);
            }
            inside = hit;
        }
        return starts;
    };
    const std::vector<int> fronts = runsAlong(front, IsCyan);
    const std::vector<int> backs = runsAlong(back, isMagenta);
    ASSERT_EQ(fronts.size(), 2u);
    ASSERT_EQ(backs.size(), 2u);
    // Seen through the paper, the back's box lies at width - x.
    for (std::size_t i = 0; i < 2; ++i) {
        const int frontFaceLeft = fronts[i] - 4;
        const int backSeenFromFront = front.width() - backs[1 - i];
        EXPECT_NEAR(backSeenFromFront, frontFaceLeft + 92 - 4, 3);
    }
}

// A portrait card cannot share a sheet of landscape cells, so the design is written as two sheets:
// one for both landscape cards and one for the portrait card.
TEST_F(PrintPdfTest, APortraitCardGoesOnASheetOfPortraitCells) {
    // Landscape, portrait, landscape: one face each.
    const QSize pages[] = {{480, 280}, {280, 480}, {480, 280}};
    for (const QSize page : pages) {
        COrvikDoc& card = AddCard();
        card.details.pageWidth = page.width();
        card.details.pageHeight = page.height();
        AddBox(card, {{20, 20}, {100, 100}}, kCyan);
    }
    PdfPrintOptions options;
    options.sheet = ParseSheetSize(QStringLiteral("A4"));
    const PdfWriteReport report = Write(options);
    ASSERT_TRUE(report.written) << report.problem.toStdString();
    ASSERT_EQ(report.pages, 2);
    const ReadPdf pdf(path);
    ASSERT_EQ(pdf.Pages(), 2);
    // The trim boxes of the cells on each sheet: two landscape cards side by
    // side or one above the other, then the portrait card alone.
    const auto trimOf = [&pdf](int page) {
        const PoDoFo::PdfRect box = pdf.document.GetPage(page)->GetTrimBox();
        return QSizeF(box.GetWidth() / kPointsPerMm, box.GetHeight() / kPointsPerMm);
    };
    const QSizeF both = trimOf(0);
    EXPECT_TRUE(std::abs(both.width() - 2 * 94.0) < 8.0 || std::abs(both.height() - 2 * 54.0) < 8.0)
        << both.width() << " x " << both.height();
    const QSizeF portrait = trimOf(1);
    EXPECT_NEAR(portrait.width(), 54.0, 0.5);
    EXPECT_NEAR(portrait.height(), 94.0, 0.5);
}

// The progress callback stops the export by returning false once two cards are done. The file
// already at the path must keep its old bytes, and no compression thread may outlive the export.
TEST_F(PrintPdfTest, CancellingKeepsTheEarlierFile) {
    for (int index = 0; index < 4; ++index) {
        AddBox(AddCard(), {{40, 40}, {200, 140}}, kCyan);
    }
    path = folder.filePath(QStringLiteral("kept.pdf"));
    WriteTestFile(path, "earlier");
    const int threads = ThreadCount();
    int told = 0;
    // The callback receives the cards done and the total; it returns true for 1 and false for 2.
    const PdfWriteReport report = WritePrintPdf(design, path, {}, [&told](int done, int total) {
        EXPECT_EQ(total, 4);
        told = done;
        return done < 2;
    });
    EXPECT_TRUE(report.cancelled);
    EXPECT_FALSE(report.written);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(ReadTestFile(path), QByteArray("earlier"));
    // The compressing thread ended with the export.
    EXPECT_LE(ThreadCount(), threads);
}

// The file is written as the PDF is made: a disk that fills up half way
// says so, and the earlier file stays with nothing left beside it.
TEST_F(PrintPdfTest, AFullDiskKeepsTheEarlierFile) {
    // Twelve cards give a file large enough for a fault halfway through it to come after several
    // writes.
    for (int index = 0; index < 12; ++index) {
        COrvikDoc& card = AddCard();
        AddBox(card, {{40, 40}, {200, 140}}, kCyan);
        AddText(card, QStringLiteral("名片 %1 Corvessa").arg(index), {60, 200});
    }
    // A successful write first measures the full size, so the fault can be placed at half of it.
    ASSERT_TRUE(Write({}, QStringLiteral("whole.pdf")).written);
    const qint64 size = QFileInfo(path).size();
    ASSERT_TRUE(QFile::remove(path));
    path = folder.filePath(QStringLiteral("kept.pdf"));
    WriteTestFile(path, "earlier");
    const QStringList filesBefore = QDir(folder.path()).entryList(QDir::Files);
    for (const FailingWrites::Fault fault :
         {FailingWrites::Fault::DiskFull, FailingWrites::Fault::IoError}) {
        PdfWriteReport report;
        int failedWrites = 0;
        {
            // The failing scope ends before the checks, so the checks themselves are not affected
            // by it. Each fault kind must be reported, leave the earlier file as it was, and leave
            // no extra file in the folder.
            const FailingWrites failing(folder.path(), size / 2, fault);
            report = WritePrintPdf(design, path, {});
            failedWrites = failing.FailedWrites();
        }
        EXPECT_FALSE(report.written);
        EXPECT_GE(failedWrites, 1);
        EXPECT_FALSE(report.problem.isEmpty());
        EXPECT_EQ(ReadTestFile(path), QByteArray("earlier"));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), filesBefore);
    }
}

// A page rendered by Ghostscript into the four plates, as a press would make
// them: separations and overprint as the file asks.
struct CmykPlates {
    // Plate size in pixels; zero means the render failed.
    int width = 0;
    int height = 0;
    QByteArray pixels; // cyan, magenta, yellow, black of each pixel

    // Pixels are stored row by row with four bytes each: cyan, magenta, yellow, black. Ink 0 to 3
    // picks one of them.
    int Ink(int x, int y, int ink) const {
        return static_cast<unsigned char>(
            pixels[(static_cast<qsizetype>(y) * width + x) * 4 + ink]);
    }
};

// Ghostscript's pamcmyk32 device writes a PAM file: a text header ending in "ENDHDR\n", then the
// raw CMYK bytes. WIDTH and HEIGHT are read from the header, and the pixels begin after its 7-byte
// end marker. When the file or header cannot be read the plates come back empty with width 0,
// which callers check.
CmykPlates RenderPlates(const QString& pdf, int page, double dpi, const QString& picture) {
    const ToolRun run = RunTool(
        QStringLiteral("gs"),
        {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
         QStringLiteral("-sDEVICE=pamcmyk32"), QStringLiteral("-r%1").arg(dpi),
         QStringLiteral("-dFirstPage=%1").arg(page), QStringLiteral("-dLastPage=%1").arg(page),
         QStringLiteral("-sOutputFile=") + picture, pdf});
    EXPECT_TRUE(run.ok) << run.output.toStdString();
    QFile file(picture);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    const qsizetype end = bytes.indexOf("ENDHDR\n");
    CmykPlates plates;
    static const QRegularExpression size(QStringLiteral("WIDTH (\\d+)\\nHEIGHT (\\d+)"));
    const QRegularExpressionMatch match = size.match(QString::fromLatin1(bytes.left(end)));
    if (end < 0 || !match.hasMatch()) {
        return {};
    }
    plates.width = match.captured(1).toInt();
    plates.height = match.captured(2).toInt();
    plates.pixels = bytes.mid(end + 7);
    EXPECT_EQ(plates.pixels.size(), static_cast<qsizetype>(plates.width) * plates.height * 4);
    return plates;
}

// The words of a page as poppler reads them, with their boxes in
// millimetres from the page's top-left.
struct Word {
    QString text;
    QRectF boxMm;
};

// pdftotext -bbox writes each word as an element with its box in points from the page's top-left;
// the boxes are converted to millimetres.
std::vector<Word> WordsOn(const QString& pdf, int page) {
    const ToolRun run = RunTool(QStringLiteral("pdftotext"),
                                {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                 QString::number(page), QStringLiteral("-l"),
                                 QString::number(page), pdf, QStringLiteral("-")});
    EXPECT_TRUE(run.ok) << run.output.toStdString();
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" "
                       "yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    for (auto matches = word.globalMatch(run.output); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        const QRectF box(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                         QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
        words.push_back({match.captured(5),
                         QRectF(box.topLeft() / kPointsPerMm, box.size() / kPointsPerMm)});
    }
    return words;
}

// The crop marks of a page's content in millimetres: the lines stroked in
// the registration colour.
std::vector<QLineF> MarksIn(const QByteArray& content) {
    std::vector<QLineF> marks;
    const qsizetype start = content.indexOf("/CsAll CS 1 SCN");
    if (start < 0) {
        return marks;
    }
    const QString block =
        QString::fromLatin1(content.mid(start, content.indexOf("\nS\n", start) - start));
    static const QRegularExpression line(
        QStringLiteral("([-\\d.]+) ([-\\d.]+) m\\n([-\\d.]+) ([-\\d.]+) l"));
    constexpr double kPx = PdfPaintDevice::kPixelsPerMm;
    for (auto matches = line.globalMatch(block); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        marks.emplace_back(match.captured(1).toDouble() / kPx, match.captured(2).toDouble() / kPx,
                           match.captured(3).toDouble() / kPx,
                           match.captured(4).toDouble() / kPx);
    }
    return marks;
}

// Returns the text between the first opening and closing tag of the key, or an empty string when
// there is none.
QString XmpValue(const QString& xmp, const QString& key) {
    const QRegularExpression value(QStringLiteral("<%1>(.*)</%1>").arg(key));
    return value.match(xmp).captured(1);
}

// A PDF date begins with "D:", so characters 2 to 15 are the year to the second. The zone part is
// ignored and the time is read as UTC.
QDateTime PdfDate(const QString& text) {
    QDateTime time = QDateTime::fromString(text.mid(2, 14), QStringLiteral("yyyyMMddHHmmss"));
    time.setTimeZone(QTimeZone::utc());
    return time;
}

// The same checks run once for a PDF/X-1a file and once for a PDF/X-4 file made by a transparent
// logo. The title contains an ampersand and angle brackets, so it must come out escaped in the XMP
// packet.
TEST_F(PrintPdfTest, BothVersionsCarryEveryMetadataKeyAndTheInformationAgrees) {
    const QString png = WriteTestFile(folder.filePath(QStringLiteral("logo.png")),
                                      MakePng(6, 4, PngKind::RgbAlpha, Qt::darkGreen));
    struct Case {
        bool transparentLogo;
        const char* version;
        const char* versionKey;
    };
    for (const Case& test : {Case{false, "PDF/X-1:2001", "pdfx:GTS_PDFXVersion"},
                             Case{true, "PDF/X-4", "pdfxid:GTS_PDFXVersion"}}) {
        SCOPED_TRACE(test.version);
        // Each case starts from an empty design, so the logo of the second case cannot be carried
        // into the first.
        design.RemoveAllCards();
        COrvikDoc& card = AddCard();
        AddBox(card, {{40, 40}, {200, 140}}, kCyan);
        if (test.transparentLogo) {
            auto picture = std::make_unique<CDrawMetaFile>(&card);
            ASSERT_TRUE(picture->SetImageFromFile(png));
            picture->SetCornerA({40, 40});
            picture->SetCornerB({160, 120});
            card.Add(std::move(picture));
        }
        PdfPrintOptions options;
        options.title = QStringLiteral("张三 & <名片>");
        ASSERT_TRUE(Write(options).written);
        const ReadPdf pdf(path);
        const PoDoFo::PdfObject* metadata = pdf.document.GetObjects().GetObject(
            pdf.document.GetCatalog()->GetDictionary().GetKey("Metadata")->GetReference());
        ASSERT_NE(metadata, nullptr);
        char* raw = nullptr;
        PoDoFo::pdf_long length = 0;
        metadata->GetStream()->GetFilteredCopy(&raw, &length);
        const QString xmp = QString::fromUtf8(raw, static_cast<qsizetype>(length));
        PoDoFo::podofo_free(raw);
        // The information dictionary as the file holds it: a document that
        // PoDoFo loads has its ModDate set to the time of loading.
        PoDoFo::PdfVecObjects objects;
        objects.SetAutoDelete(true);
        PoDoFo::PdfParser parser(&objects);
        parser.ParseFile(QFile::encodeName(path).constData(), false);
        const PoDoFo::PdfObject* infoObject =
            objects.GetObject(parser.GetTrailer()->GetDictionary().GetKey("Info")->GetReference());
        ASSERT_NE(infoObject, nullptr);
        const PoDoFo::PdfDictionary& info = infoObject->GetDictionary();
        const auto infoText = [&info](const char* key) {
            const PoDoFo::PdfObject* value = info.GetKey(key);
            return value != nullptr && value->IsString()
                       ? QString::fromStdString(value->GetString().GetStringUtf8())
                       : QString();
        };

        const QDateTime created =
            QDateTime::fromString(XmpValue(xmp, QStringLiteral("xmp:CreateDate")), Qt::ISODate);
        ASSERT_TRUE(created.isValid()) << xmp.toStdString();
        // The creation time must be within two minutes of now; every other date, in XMP and in the
        // information dictionary, must equal it exactly.
        EXPECT_LE(std::abs(created.secsTo(QDateTime::currentDateTimeUtc())), 120);
        for (const char* key : {"xmp:ModifyDate", "xmp:MetadataDate"}) {
            EXPECT_EQ(QDateTime::fromString(XmpValue(xmp, QString::fromLatin1(key)), Qt::ISODate),
                      created)
                << key;
        }
        EXPECT_EQ(PdfDate(infoText("CreationDate")), created);
        EXPECT_EQ(PdfDate(infoText("ModDate")), created);
        EXPECT_TRUE(XmpValue(xmp, QStringLiteral("xmpMM:DocumentID")).startsWith("uuid:"));
        EXPECT_EQ(XmpValue(xmp, QStringLiteral("xmpMM:VersionID")), QStringLiteral("1"));
        EXPECT_EQ(XmpValue(xmp, QStringLiteral("xmpMM:RenditionClass")), QStringLiteral("default"));
        EXPECT_EQ(XmpValue(xmp, QStringLiteral("pdf:Trapped")), QStringLiteral("False"));
        EXPECT_EQ(info.GetKey("Trapped")->GetName().GetName(), "False");
        EXPECT_EQ(XmpValue(xmp, QString::fromLatin1(test.versionKey)),
                  QString::fromLatin1(test.version));
        EXPECT_EQ(infoText("GTS_PDFXVersion"), QString::fromLatin1(test.version));
        EXPECT_EQ(XmpValue(xmp, QStringLiteral("pdf:Producer")), infoText("Producer"));
        EXPECT_EQ(XmpValue(xmp, QStringLiteral("xmp:CreatorTool")), infoText("Creator"));
        EXPECT_EQ(infoText("Title"), options.title);
        EXPECT_TRUE(xmp.contains(QStringLiteral(">张三 &amp; &lt;名片&gt;</rdf:li>")))
            << xmp.toStdString();
        EXPECT_EQ(pdf.document.GetPdfVersion(), test.transparentLogo ? PoDoFo::ePdfVersion_1_6
                                                                     : PoDoFo::ePdfVersion_1_3);
    }
}

// The profile reads back byte for byte through its predictor, in less room
// than plain Flate gives it.
TEST_F(PrintPdfTest, TheOutputIntentIsDescribedByItsEmbeddedProfile) {
    AddBox(AddCard(), {{40, 40}, {200, 140}}, kCyan);
    ASSERT_TRUE(Write({}).written);
    const ReadPdf pdf(path);
    const PoDoFo::PdfDictionary& intent = pdf.document.GetCatalog()
                                              ->GetDictionary()
                                              .GetKey("OutputIntents")
                                              ->GetArray()[0]
                                              .GetDictionary();
    const PoDoFo::PdfObject* profile =
        pdf.document.GetObjects().GetObject(intent.GetKey("DestOutputProfile")->GetReference());
    ASSERT_NE(profile, nullptr);
    char* raw = nullptr;
    PoDoFo::pdf_long length = 0;
    profile->GetStream()->GetFilteredCopy(&raw, &length);
    const QByteArray embedded(raw, static_cast<qsizetype>(length));
    PoDoFo::podofo_free(raw);
    const QByteArray installed = ColourService::Instance()->CmykProfileBytes();
    EXPECT_EQ(embedded, installed);
    EXPECT_LT(profile->GetStream()->GetLength(), FlateEncode(installed).size());
    const cmsHPROFILE opened =
        cmsOpenProfileFromMem(embedded.constData(), static_cast<cmsUInt32Number>(embedded.size()));
    ASSERT_NE(opened, nullptr);
    char description[256] = {};
    cmsGetProfileInfoASCII(opened, cmsInfoDescription, "en", "US", description,
                           sizeof description);
    cmsCloseProfile(opened);
    // An empty description would make the two comparisons below pass trivially.
    ASSERT_GT(std::strlen(description), 0U);
    EXPECT_EQ(intent.GetKey("Info")->GetString().GetStringUtf8(), description);
    EXPECT_EQ(intent.GetKey("OutputCondition")->GetString().GetStringUtf8(), description);
    EXPECT_EQ(intent.GetKey("OutputConditionIdentifier")->GetString().GetStringUtf8(),
              "CGATS TR 001");
}

// Marks and slug texts print on every plate at full strength: on a sheet,
// every pixel of the registration colour carries all four inks.
TEST_F(PrintPdfTest, MarksAndSlugAreInTheRegistrationColourOnEveryPlate) {
    for (int index = 0; index < 3; ++index) {
        AddBox(AddCard(), {{40, 40}, {200, 140}}, kCyan);
    }
    PdfPrintOptions options;
    options.sheet = ParseSheetSize(QStringLiteral("A4"));
    options.title = QStringLiteral("名单");
    ASSERT_TRUE(Write(options).written);
    const ReadPdf pdf(path);
    const QByteArray content = pdf.Content(0);
    EXPECT_FALSE(content.contains("1 1 1 1 K")) << content.left(400).toStdString();
    EXPECT_FALSE(MarksIn(content).empty());

    const CmykPlates plates =
        RenderPlates(path, 1, 127, folder.filePath(QStringLiteral("plates.pam")));
    ASSERT_GT(plates.width, 0);
    // Outside the bleed, anything printed is marks or slug text.
    const PoDoFo::PdfRect bleed = pdf.document.GetPage(0)->GetBleedBox();
    // 127 dpi over 72 points to the inch. The bleed box is given in points from the bottom, so its
    // top is found by subtracting from the plate height.
    const double pixelsPerPoint = 127 / 72.0;
    const QRectF cards(bleed.GetLeft() * pixelsPerPoint,
                       plates.height - (bleed.GetBottom() + bleed.GetHeight()) * pixelsPerPoint,
                       bleed.GetWidth() * pixelsPerPoint, bleed.GetHeight() * pixelsPerPoint);
    int registered = 0;
    int other = 0;
    for (int y = 0; y < plates.height; ++y) {
        for (int x = 0; x < plates.width; ++x) {
            // The bleed rectangle is widened by a pixel, so antialiased edges of the card faces
            // are not counted as marks.
            if (cards.adjusted(-1, -1, 1, 1).contains(QPointF(x + 0.5, y + 0.5))) {
                continue;
            }
            const int inks[] = {plates.Ink(x, y, 0), plates.Ink(x, y, 1), plates.Ink(x, y, 2),
                                plates.Ink(x, y, 3)};
            if (*std::max_element(std::begin(inks), std::end(inks)) == 0) {
                continue;
            }
            const bool same = std::all_of(std::begin(inks), std::end(inks),
                                          [&inks](int ink) { return ink == inks[0]; });
            ++(same ? registered : other);
        }
    }
    EXPECT_GT(registered, 50);
    EXPECT_EQ(other, 0);
}

// Ten people, each with a front and a back that name them: read back from
// the PDF, every back turned over with the sheet lies behind its own front.
TEST_F(PrintPdfTest, EveryPersonalBackLiesBehindItsOwnFrontUnderTheChosenFlip) {
    struct Case {
        bool upright; // vertical cards, which fill a landscape A4 sheet
        DuplexFlip flip;
        bool sheetLandscape;
    };
    for (const Case& test : {Case{false, DuplexFlip::kLongEdge, false},
                             Case{false, DuplexFlip::kShortEdge, false},
                             Case{true, DuplexFlip::kLongEdge, true},
                             Case{true, DuplexFlip::kShortEdge, true}}) {
        SCOPED_TRACE(testing::Message() << "upright " << test.upright << " long "
                                        << (test.flip == DuplexFlip::kLongEdge));
        design.RemoveAllCards();
        // A face is 92 x 56 mm with its bleed; the back's outline starts
        // 500 units on.
        const QSize face = test.upright ? QSize(280, 470) : QSize(460, 280);
        for (int person = 1; person <= 10; ++person) {
            COrvikDoc& card = design.AppendNewCard();
            card.details.pageWidth = face.width() + 500;
            card.details.pageHeight = face.height();
            const DesignPoint centre{face.width() / 2.0 - 20, face.height() / 2.0 - 10};
            AddText(card, QStringLiteral("F%1").arg(person), centre);
            AddText(card, QStringLiteral("B%1").arg(person), {centre.x + 500, centre.y});
        }
        PdfPrintOptions options;
        options.sheet = ParseSheetSize(QStringLiteral("A4"));
        options.duplex = test.flip;
        ASSERT_TRUE(Write(options).written);
        const ReadPdf pdf(path);
        ASSERT_EQ(pdf.Pages(), 2);
        const PoDoFo::PdfRect media = pdf.document.GetPage(0)->GetMediaBox();
        const QSizeF sheet(media.GetWidth() / kPointsPerMm, media.GetHeight() / kPointsPerMm);
        EXPECT_EQ(sheet.width() > sheet.height(), test.sheetLandscape);

        // Maps each person's number, taken from the text after its first letter, to the centre of
        // that word.
        const auto people = [](const std::vector<Word>& words, QChar side) {
            std::map<int, QPointF> centres;
            for (const Word& word : words) {
                if (word.text.startsWith(side)) {
                    centres[word.text.mid(1).toInt()] = word.boxMm.center();
                }
            }
            return centres;
        };
        const std::map<int, QPointF> fronts = people(WordsOn(path, 1), QLatin1Char('F'));
        const std::map<int, QPointF> backs = people(WordsOn(path, 2), QLatin1Char('B'));
        ASSERT_EQ(fronts.size(), 10U);
        ASSERT_EQ(backs.size(), 10U);
        // Turned about its long edge, a portrait sheet swaps left and right,
        // a landscape sheet top and bottom; about its short edge the other.
        const bool swapsLeftAndRight =
            test.sheetLandscape == (test.flip == DuplexFlip::kShortEdge);
        // Mirroring keeps one coordinate and reflects the other across the sheet's width or
        // height, as the flip decides.
        for (const auto& [person, back] : backs) {
            const QPointF behind = swapsLeftAndRight
                                       ? QPointF(sheet.width() - back.x(), back.y())
                                       : QPointF(back.x(), sheet.height() - back.y());
            int nearest = 0;
            double distance = 1e9;
            for (const auto& [other, front] : fronts) {
                const double d = QLineF(front, behind).length();
                if (d < distance) {
                    distance = d;
                    nearest = other;
                }
            }
            EXPECT_EQ(nearest, person);
            EXPECT_LT(distance, 20.0);
        }
        // The slug tells the press which flip the backs were placed for.
        const ToolRun text = RunTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        EXPECT_TRUE(text.output.contains(test.flip == DuplexFlip::kLongEdge
                                             ? QStringLiteral("长边翻转")
                                             : QStringLiteral("短边翻转")))
            << text.output.toStdString();
    }
}

// A long list name on sheets and a long card name on face pages: the slug
// line is shortened where it must be, crosses no mark and keeps 3 mm from
// every edge. Its ink is what prints outside the bleed but the marks.
TEST_F(PrintPdfTest, ALongSlugIsShortenedBesideTheMarksAndOffTheEdges) {
    const QString longName = QStringLiteral("很长的名单名称").repeated(20);
    struct Case {
        const char* sheet; // none: a page for each face
        QSize page;
    };
    for (const Case& test : {Case{"A4", {960, 280}}, Case{"A4", {780, 470}},
                             Case{"SRA3", {960, 280}}, Case{"", {960, 280}}}) {
        SCOPED_TRACE(testing::Message() << test.sheet << " " << test.page.width());
        design.RemoveAllCards();
        for (int index = 0; index < 4; ++index) {
            COrvikDoc& card = design.AppendNewCard();
            card.details.pageWidth = test.page.width();
            card.details.pageHeight = test.page.height();
            card.SetCardName(longName);
            AddBox(card, {{40, 40}, {200, 140}}, kCyan);
        }
        PdfPrintOptions options;
        options.sheet = ParseSheetSize(QString::fromLatin1(test.sheet));
        options.title = longName;
        ASSERT_TRUE(Write(options).written);
        const ReadPdf pdf(path);
        const std::vector<QLineF> marks = MarksIn(pdf.Content(0));
        ASSERT_FALSE(marks.empty());
        QString slug;
        // pdftotext may split the slug into several words, so they are joined before checking.
        for (const Word& word : WordsOn(path, 1)) {
            slug += word.text;
        }
        // Whole where the room allows, else shortened.
        EXPECT_TRUE(slug.endsWith(QChar(0x2026)) || slug.endsWith(longName)) << slug.toStdString();
        EXPECT_TRUE(slug.contains(QStringLiteral("很长的名单名称"))) << slug.toStdString();

        // Five pixels a millimetre.
        constexpr double kPixelsPerMm = 5.0;
        const CmykPlates plates = RenderPlates(path, 1, kPixelsPerMm * 25.4,
                                               folder.filePath(QStringLiteral("slug.pam")));
        ASSERT_GT(plates.width, 0);
        const PoDoFo::PdfRect bleed = pdf.document.GetPage(0)->GetBleedBox();
        const double pageHeightMm = plates.height / kPixelsPerMm;
        const QRectF printed(bleed.GetLeft() / kPointsPerMm,
                             pageHeightMm - (bleed.GetBottom() + bleed.GetHeight()) / kPointsPerMm,
                             bleed.GetWidth() / kPointsPerMm, bleed.GetHeight() / kPointsPerMm);
        // The distance to each mark's bounding rectangle, which for a horizontal or vertical line
        // is the distance to the line itself.
        const auto distanceToMark = [&marks](QPointF at) {
            double nearest = 1e9;
            for (const QLineF& mark : marks) {
                const QRectF line = QRectF(mark.p1(), mark.p2()).normalized();
                const double dx = std::max({line.left() - at.x(), 0.0, at.x() - line.right()});
                const double dy = std::max({line.top() - at.y(), 0.0, at.y() - line.bottom()});
                nearest = std::min(nearest, std::hypot(dx, dy));
            }
            return nearest;
        };
        int textPixels = 0;
        double nearestEdge = 1e9;
        double nearestMark = 1e9;
        for (int y = 0; y < plates.height; ++y) {
            for (int x = 0; x < plates.width; ++x) {
                const QPointF at((x + 0.5) / kPixelsPerMm, (y + 0.5) / kPixelsPerMm);
                // Pixels without black ink, or inside the bleed widened by 0.2 mm, belong to
                // neither the slug nor the marks.
                if (plates.Ink(x, y, 3) == 0 || printed.adjusted(-0.2, -0.2, 0.2, 0.2).contains(at)) {
                    continue;
                }
                const double toMark = distanceToMark(at);
                // The marks' own pixels.
                if (toMark < 0.25) {
                    continue;
                }
                ++textPixels;
                nearestMark = std::min(nearestMark, toMark);
                nearestEdge = std::min({nearestEdge, at.x(), at.y(),
                                        plates.width / kPixelsPerMm - at.x(),
                                        pageHeightMm - at.y()});
            }
        }
        EXPECT_GT(textPixels, 100);
        // Within a pixel of the limits.
        EXPECT_GE(nearestEdge, kSlugEdgeMm - 0.2);
        EXPECT_GE(nearestMark, 0.3);
    }
}

// PDF/X-1a allows no transparency: a half-transparent logo over a cyan box
// and the paper is written opaque, composited onto what lies beneath it, and
// prints as the transparent logo of the PDF/X-4 file does.
TEST_F(PrintPdfTest, PdfX1aFlattensATransparentLogoOntoWhatLiesBeneath) {
    const QString png = WriteTestFile(folder.filePath(QStringLiteral("logo.png")),
                                      MakePng(6, 4, PngKind::RgbAlpha, Qt::darkGreen));
    COrvikDoc& card = AddCard();
    AddBox(card, {{40, 40}, {300, 240}}, kCyan);
    auto picture = std::make_unique<CDrawMetaFile>(&card);
    ASSERT_TRUE(picture->SetImageFromFile(png));
    // Six picture pixels of 40 units: three over the box, three over paper.
    picture->SetCornerA({180, 100});
    picture->SetCornerB({420, 180});
    card.Add(std::move(picture));

    std::vector<CmykPlates> plates;
    for (const std::optional<PdfXVersion> version :
         {std::optional<PdfXVersion>(), std::optional(PdfXVersion::kX1a)}) {
        PdfPrintOptions options;
        options.pdfx = version;
        const QString name = version ? QStringLiteral("x1a") : QStringLiteral("x4");
        ASSERT_TRUE(Write(options, name + QStringLiteral(".pdf")).written);
        plates.push_back(RenderPlates(path, 1, 127, folder.filePath(name + QStringLiteral(".pam"))));
        ASSERT_GT(plates.back().width, 0);
        if (!version) {
            continue;
        }
        const ReadPdf pdf(path);
        for (const PoDoFo::PdfObject* object : pdf.document.GetObjects()) {
            EXPECT_FALSE(object->IsDictionary() && object->GetDictionary().HasKey("SMask"))
                << object->Reference().ToString();
        }
        // The page's graphics states are checked for soft masks and constant alphas.
        const PoDoFo::PdfObject* states =
            pdf.document.GetPage(0)->GetResources()->GetIndirectKey("ExtGState");
        ASSERT_NE(states, nullptr);
        for (const auto& [key, state] : states->GetDictionary().GetKeys()) {
            EXPECT_FALSE(state->GetDictionary().HasKey("SMask")) << key.GetName();
            EXPECT_FALSE(state->GetDictionary().HasKey("CA")) << key.GetName();
            EXPECT_FALSE(state->GetDictionary().HasKey("ca")) << key.GetName();
        }
        EXPECT_EQ(pdf.document.GetInfo()
                      ->GetObject()
                      ->GetDictionary()
                      .GetKey("GTS_PDFXVersion")
                      ->GetString()
                      .GetStringUtf8(),
                  "PDF/X-1:2001");
    }
    // At the middle of each picture pixel (50 pixels of slug, one pixel a
    // unit).
    const CmykPlates& transparent = plates[0];
    const CmykPlates& flat = plates[1];
    // The picture spans 240 x 80 units over 6 x 4 pixels, so each picture pixel is 40 x 20 units.
    // Its middle lies at 20 and 10 into it, offset by the picture's corner and 50 pixels of slug.
    // For example, column 1, row 0 is at (50 + 180 + 40 + 20, 50 + 100 + 10) = (290, 160).
    const auto middle = [](int column, int row) {
        return QPoint(50 + 180 + column * 40 + 20, 50 + 100 + row * 20 + 10);
    };
    // Every ink at the middle of each picture pixel must agree within 3 levels between the
    // flattened and the transparent file.
    for (int column = 0; column < 6; ++column) {
        for (int row = 0; row < 4; ++row) {
            const QPoint at = middle(column, row);
            for (int ink = 0; ink < 4; ++ink) {
                EXPECT_NEAR(flat.Ink(at.x(), at.y(), ink), transparent.Ink(at.x(), at.y(), ink), 3)
                    << "column " << column << " row " << row << " ink " << ink;
            }
        }
    }
    // The left half shows the cyan beneath, the right half the paper.
    for (int row = 0; row < 4; ++row) {
        const QPoint overBox = middle(1, row);
        const QPoint overPaper = middle(4, row);
        EXPECT_GT(flat.Ink(overBox.x(), overBox.y(), 0),
                  flat.Ink(overPaper.x(), overPaper.y(), 0) + 60);
    }
}

// Two black boxes over a cyan field: one of full black, one of about half black. Only with
// overprint on does the cyan stay under the full black box; the half-black box always knocks out
// the cyan beneath it.
TEST_F(PrintPdfTest, OverprintBlackLeavesTheInksBeneathBlackTextAndLines) {
    COrvikDoc& card = AddCard();
    AddBox(card, {{20, 20}, {440, 260}}, kCyan);
    AddBox(card, {{100, 100}, {300, 180}}, MakeCmyk(0, 0, 0, 255));
    // Black of less than 100 % knocks out as before.
    AddBox(card, {{320, 100}, {400, 180}}, MakeCmyk(0, 0, 0, 128));
    struct Case {
        bool overprint;
        int cyanUnderBlack;
    };
    for (const Case& test : {Case{false, 0}, Case{true, 255}}) {
        SCOPED_TRACE(test.overprint);
        PdfPrintOptions options;
        options.overprintBlack = test.overprint;
        ASSERT_TRUE(Write(options).written);
        // 127 dots per inch: a design unit a pixel, 50 pixels of slug.
        const CmykPlates plates =
            RenderPlates(path, 1, 127, folder.filePath(QStringLiteral("black.pam")));
        ASSERT_GT(plates.width, 0);
        // Unit (200, 140) lies in the full black box, (360, 140) in the half-black box, and (60,
        // 60) on plain cyan.
        EXPECT_EQ(plates.Ink(50 + 200, 50 + 140, 3), 255);
        EXPECT_EQ(plates.Ink(50 + 200, 50 + 140, 0), test.cyanUnderBlack);
        EXPECT_EQ(plates.Ink(50 + 360, 50 + 140, 0), 0);
        EXPECT_EQ(plates.Ink(50 + 60, 50 + 60, 0), 255);
    }
}

// A QR code's modules are written as a one-bit stencil in the code's exact
// inks, a fraction of their outlines, and the code still reads at 300 dpi.
TEST_F(PrintPdfTest, AQrCodeIsOneStencilInItsInksAndStillReads) {
    // The code is rebuilt before Add so the module count of its symbol can be read while the test
    // still holds it.
    COrvikDoc& card = AddCard();
    auto code = std::make_unique<CDrawQrCode>(&card);
    code->mode = QrMode::Text;
    code->text = QStringLiteral("MECARD:N:张伟;TEL:13800138000;EMAIL:zw@example.com;;");
    code->SetCornerA({260, 40});
    code->SetCornerB({440, 220});
    code->SetAwaitingFirstPoint(false);
    code->Rebuild();
    ASSERT_FALSE(code->Symbol().IsEmpty());
    const int modules = code->Symbol().Width();
    card.Add(std::move(code));
    ASSERT_TRUE(Write({}).written);

    const ReadPdf pdf(path);
    const PoDoFo::PdfObject* stencil = nullptr;
    // The last object with an ImageMask key is taken as the stencil; its width and height must
    // equal the module count.
    for (const PoDoFo::PdfObject* object : pdf.document.GetObjects()) {
        if (object->IsDictionary() && object->GetDictionary().HasKey("ImageMask")) {
            stencil = object;
        }
    }
    ASSERT_NE(stencil, nullptr);
    EXPECT_EQ(stencil->GetDictionary().GetKeyAsLong("Width"), modules);
    EXPECT_EQ(stencil->GetDictionary().GetKeyAsLong("Height"), modules);
    const QByteArray content = pdf.Content(0);
    EXPECT_TRUE(content.contains("\n0 0 0 1 k\n")) << content.toStdString();
    // Few lineto operators mean the modules were not written as one rectangle outline each.
    EXPECT_LT(content.count(" l\n"), 20) << content.toStdString();

    const QString stem = folder.filePath(QStringLiteral("qr"));
    ASSERT_TRUE(RunTool(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                         QStringLiteral("-png"), QStringLiteral("-singlefile"), path, stem})
                    .ok);
    // Its own output only: the reader may complain about the session bus.
    QProcess reader;
    reader.start(QStringLiteral("zbarimg"),
                 {QStringLiteral("-q"), QStringLiteral("--raw"), stem + QStringLiteral(".png")});
    ASSERT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(),
              QStringLiteral("MECARD:N:张伟;TEL:13800138000;EMAIL:zw@example.com;;"));
}

// Text written as Type 3 glyphs must still extract as the same Unicode string, CJK included.
TEST_F(PrintPdfTest, OutlineTextCopiesAsWritten) {
    COrvikDoc& card = AddCard();
    AddText(card, QStringLiteral("Corvessa 名片 张伟"), {40, 100});
    ASSERT_TRUE(Write({}).written);
    const ReadPdf pdf(path);
    EXPECT_NE(pdf.FindWithName("Subtype", "Type3"), nullptr);
    const ToolRun text = RunTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                  QStringLiteral("1"), path, QStringLiteral("-")});
    EXPECT_TRUE(text.output.contains(QStringLiteral("Corvessa 名片 张伟")))
        << text.output.toStdString();
}

// The template's artwork, the same on every card, is written once as forms
// (two runs here, split by the person's name) and placed on every page after
// the first card's; each page prints exactly as its card printed alone.
TEST_F(PrintPdfTest, RepeatedArtworkIsWrittenOnceAsFormsAndPrintsAsDrawnInPlace) {
    // Three cards share the box, the studio text and the black box, and differ only in the
    // person's text, which splits the shared artwork into two runs.
    for (int person = 0; person < 3; ++person) {
        COrvikDoc& card = AddCard();
        card.details.pageWidth = 460;
        AddBox(card, {{0, 0}, {460, 60}}, kCyan);
        AddText(card, QStringLiteral("芮朔设计"), {30, 80});
        AddText(card, QStringLiteral("张%1").arg(person), {30, 160});
        AddBox(card, {{300, 200}, {440, 260}}, MakeCmyk(0, 0, 0, 255));
    }
    ASSERT_TRUE(Write({}).written);
    const ReadPdf pdf(path);
    ASSERT_EQ(pdf.Pages(), 3);
    int forms = 0;
    for (const PoDoFo::PdfObject* object : pdf.document.GetObjects()) {
        // A form XObject has Subtype /Form. Two forms are expected, placed with "Do" twice on
        // pages 2 and 3, while page 1 draws the artwork directly.
        forms += object->IsDictionary() && object->GetDictionary().HasKey("Subtype") &&
                 object->GetDictionary().GetKey("Subtype")->IsName() &&
                 object->GetDictionary().GetKey("Subtype")->GetName().GetName() == "Form";
    }
    EXPECT_EQ(forms, 2);
    EXPECT_EQ(pdf.Content(0).count(" Do"), 0);
    EXPECT_EQ(pdf.Content(1).count(" Do"), 2);
    EXPECT_EQ(pdf.Content(2).count(" Do"), 2);

    for (int person = 0; person < 3; ++person) {
        SCOPED_TRACE(person);
        // Each card is printed alone through MakePrintPdf into alone.pdf, which is overwritten
        // each time. The page's plates in the batch file must equal that file's plates pixel for
        // pixel at 150 dpi.
        const COrvikDoc* alone[] = {design.Card(person)};
        PdfWriteReport report;
        const QString alonePath = WriteTestFile(folder.filePath(QStringLiteral("alone.pdf")),
                                                MakePrintPdf(alone, {}, {}, report));
        const CmykPlates inBatch = RenderPlates(path, person + 1, 150,
                                                folder.filePath(QStringLiteral("batch.pam")));
        const CmykPlates drawnInPlace =
            RenderPlates(alonePath, 1, 150, folder.filePath(QStringLiteral("alone.pam")));
        ASSERT_FALSE(inBatch.pixels.isEmpty());
        EXPECT_TRUE(inBatch.pixels == drawnInPlace.pixels);
    }
}

// A stencil is only made when every figure is a rectangle on one module grid. Bits are packed one
// row to a byte, first column in the top bit: row 0 has columns 0, 2 and 4 as 10101000, and the
// run of three in row 6 gives 11100000. The bounds are 6 x 2.5 = 15 wide and 7 x 2.5 = 17.5 high.
TEST(PdfModuleMaskTest, OnlyRectanglesOnOneGridBecomeAStencil) {
    // A checkerboard of 6 x 6 modules of 2.5 units from (10, 20): 18
    // single-module squares, and one run of three along the bottom.
    const auto board = [](double nudge, bool curve) {
        QPainterPath path;
        for (int row = 0; row < 6; ++row) {
            // Row r starts at column r % 2 and steps by two, giving three squares a row and
            // eighteen over six rows.
            for (int column = row % 2; column < 6; column += 2) {
                path.addRect(10 + column * 2.5, 20 + row * 2.5, 2.5, 2.5);
            }
        }
        path.addRect(10 + nudge, 20 + 6 * 2.5, 3 * 2.5, 2.5);
        if (curve) {
            path.addEllipse(QRectF(0, 0, 4, 4));
        }
        return path;
    };
    const std::optional<ModuleMask> mask = ModuleMaskOf(board(0.0, false));
    ASSERT_TRUE(mask.has_value());
    EXPECT_EQ(mask->columns, 6);
    EXPECT_EQ(mask->rows, 7);
    EXPECT_EQ(mask->bounds, QRectF(10, 20, 15, 17.5));
    ASSERT_EQ(mask->bits.size(), 7);
    EXPECT_EQ(static_cast<unsigned char>(mask->bits[0]), 0b10101000U);
    EXPECT_EQ(static_cast<unsigned char>(mask->bits[1]), 0b01010100U);
    EXPECT_EQ(static_cast<unsigned char>(mask->bits[6]), 0b11100000U);

    // Off the grid, a curve, too few figures, overlapping figures: outlines.
    EXPECT_FALSE(ModuleMaskOf(board(0.7, false)));
    EXPECT_FALSE(ModuleMaskOf(board(0.0, true)));
    QPainterPath few;
    few.addRect(0, 0, 2, 2);
    few.addRect(4, 0, 2, 2);
    EXPECT_FALSE(ModuleMaskOf(few));
    QPainterPath overlapping = board(0.0, false);
    overlapping.addRect(10, 20, 2.5, 2.5);
    EXPECT_FALSE(ModuleMaskOf(overlapping));
}

// Faces of 92 x 56 mm per named sheet: 10 on A4, 21 on A3 and SRA3, 1 on 100 x 64 mm and none on a
// 90 x 54 mm sheet. Unknown names, sizes too small or too large, and malformed text are rejected.
TEST(PdfLayoutTest, SheetsHoldAsManyFacesAsFitOutsideTheMarks) {
    struct Case {
        const char* sheet;
        int perSheet;
    };
    for (const Case& test :
         {Case{"A4", 10}, Case{"A3", 21}, Case{"SRA3", 21}, Case{"100x64", 1}, Case{"90x54", 0}}) {
        const std::optional<SheetSize> sheet = ParseSheetSize(QString::fromLatin1(test.sheet));
        ASSERT_TRUE(sheet) << test.sheet;
        EXPECT_EQ(ImposeSheet(*sheet, 92.0, 56.0, 2.0, 4.0).PerSheet(), test.perSheet)
            << test.sheet;
    }
    for (const char* bad : {"A5", "5x5", "3000x100", "x", ""}) {
        EXPECT_FALSE(ParseSheetSize(QString::fromLatin1(bad))) << bad;
    }
    const SheetGrid grid = ImposeSheet({210.0, 297.0}, 92.0, 56.0, 2.0, 4.0);
    ASSERT_EQ(grid.columns, 2);
    // The back of the card in the first column lies in the last.
    EXPECT_EQ(grid.CellTopLeftMm(0, true), grid.CellTopLeftMm(1, false));
    EXPECT_EQ(grid.CellTopLeftMm(12, false), grid.CellTopLeftMm(2, false));
    EXPECT_NEAR(grid.CellTopLeftMm(0, false).x() + grid.CellTopLeftMm(0, true).x() + 92.0, 210.0,
                1e-9);
}

// A long-edge flip of a portrait sheet and a short-edge flip of a landscape sheet swap columns;
// the other two swap rows. Every back's top-left must be its front cell mirrored that way, far
// corner onto near corner.
TEST(PdfLayoutTest, TheBackOfEachCellIsWhereTheFlipTurnsItsFront) {
    struct Case {
        SheetSize sheet;
        DuplexFlip flip;
        bool swapsColumns;
    };
    for (const Case& test : {Case{{210, 297}, DuplexFlip::kLongEdge, true},
                             Case{{210, 297}, DuplexFlip::kShortEdge, false},
                             Case{{297, 210}, DuplexFlip::kLongEdge, false},
                             Case{{297, 210}, DuplexFlip::kShortEdge, true}}) {
        // Square 56 mm faces give more than one row and one column in both orientations, so both
        // kinds of mirroring are tested.
        const SheetGrid grid = ImposeSheet(test.sheet, 56.0, 56.0, 2.0, 4.0);
        ASSERT_GT(grid.columns, 1);
        ASSERT_GT(grid.rows, 1);
        EXPECT_EQ(grid.FlipSwapsColumns(test.flip), test.swapsColumns);
        for (int index = 0; index < grid.PerSheet(); ++index) {
            const QPointF front = grid.CellTopLeftMm(index, false, test.flip);
            const QPointF back = grid.CellTopLeftMm(index, true, test.flip);
            // The flip maps the cell's far corner onto the back's near one.
            const QPointF turned =
                test.swapsColumns
                    ? QPointF(grid.sheet.widthMm - front.x() - grid.cellWidthMm, front.y())
                    : QPointF(front.x(), grid.sheet.heightMm - front.y() - grid.cellHeightMm);
            EXPECT_NEAR(back.x(), turned.x(), 1e-9) << index;
            EXPECT_NEAR(back.y(), turned.y(), 1e-9) << index;
        }
    }
}

// Page contents are compressed on a thread of their own, in batches: each
// page must still get its own operators, in the bytes PoDoFo's filter makes.

// Operators that compress a little, some kilobytes of them.
QByteArray PageOperators(int page) {
    // The page number appears in a comment line and in every coordinate, so no two pages share
    // content and a mixed-up page would be noticed.
    QByteArray operators = "% page " + QByteArray::number(page) + '\n';
    for (int i = 0; i < 300; ++i) {
        operators += QByteArray::number(page * 7 + i) + ' ' + QByteArray::number(i * 13 % 97) +
                     " 10 10 re f\n";
    }
    return operators;
}

// Two batches are handed in before either is collected, one of them with an empty stream. Each
// result must come back in order and byte for byte as PoDoFo stores a stream set through its
// default filter.
TEST(BackgroundFlateTest, EncodesAsSettingTheStreamThroughTheFilterWould) {
    const std::vector<QByteArray> batch = {PageOperators(1), QByteArray(), PageOperators(2)};
    BackgroundFlate flate;
    std::future<std::vector<QByteArray>> first = flate.Encode(batch);
    std::future<std::vector<QByteArray>> second = flate.Encode({PageOperators(3)});
    const std::vector<QByteArray> encoded = first.get();
    ASSERT_EQ(encoded.size(), batch.size());
    ASSERT_EQ(second.get().size(), 1U);

    PoDoFo::PdfMemDocument document;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        SCOPED_TRACE(i);
        PoDoFo::PdfObject* direct = document.GetObjects().CreateObject(PoDoFo::PdfDictionary());
        direct->GetStream()->Set(batch[i].constData(), batch[i].size());
        PoDoFo::PdfObject* handed = document.GetObjects().CreateObject(PoDoFo::PdfDictionary());
        SetFlateStream(*handed, encoded[i]);

        const auto* directStream = dynamic_cast<const PoDoFo::PdfMemStream*>(direct->GetStream());
        ASSERT_NE(directStream, nullptr);
        EXPECT_EQ(
            QByteArray(directStream->Get(), static_cast<qsizetype>(directStream->GetLength())),
            encoded[i]);
        PoDoFo::PdfRefCountedBuffer directBytes;
        PoDoFo::PdfOutputDevice directDevice(&directBytes);
        direct->WriteObject(&directDevice, PoDoFo::ePdfWriteMode_Compact, nullptr);
        PoDoFo::PdfRefCountedBuffer handedBytes;
        PoDoFo::PdfOutputDevice handedDevice(&handedBytes);
        handed->WriteObject(&handedDevice, PoDoFo::ePdfWriteMode_Compact, nullptr);
        // The same object but for its number.
        const QByteArray written(directBytes.GetBuffer(),
                                 static_cast<qsizetype>(directDevice.GetLength()));
        QByteArray handedWritten(handedBytes.GetBuffer(),
                                 static_cast<qsizetype>(handedDevice.GetLength()));
        // Both objects are compared from " obj" on, skipping the object numbers, which differ.
        EXPECT_EQ(written.mid(written.indexOf(" obj")),
                  handedWritten.mid(handedWritten.indexOf(" obj")));
    }
}

// The flate going away while a batch is under way and another waits: the
// waiting one is dropped and the one under way ends after its current piece,
// so that an export that ends early does not wait for pages it will not write.
TEST(BackgroundFlateTest, GoingAwayCancelsTheWorkLeftInsteadOfFinishingIt) {
    std::promise<void> started;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<int> pieces = 0;
    // The first piece signals that it has started and then blocks until release, so the flate is
    // destroyed while that piece is running and another batch waits.
    auto flate = std::make_unique<BackgroundFlate>([&](const QByteArray& data) {
        if (pieces++ == 0) {
            started.set_value();
            released.wait();
        }
        return data;
    });
    std::future<std::vector<QByteArray>> underWay = flate->Encode({"a", "b", "c"});
    std::future<std::vector<QByteArray>> waiting = flate->Encode({"d"});
    started.get_future().wait();
    // The reset runs on its own thread because destruction waits for the blocked piece; the main
    // thread must stay free to check the waiting future and then release it.
    std::thread goingAway([&flate] { flate.reset(); });
    // Ready once the flate going away has dropped it; never, if it waited
    // for the piece under way and then did the rest.
    const bool dropped = waiting.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
    release.set_value();
    goingAway.join();
    EXPECT_TRUE(dropped);
    // Only the blocked piece ran, so "b", "c" and "d" were never encoded. The batch under way
    // reports FlateCancelled, and the dropped batch's promise is broken, which get reports as
    // std::future_error.
    EXPECT_EQ(pieces, 1);
    EXPECT_THROW(underWay.get(), FlateCancelled);
    EXPECT_THROW(waiting.get(), std::future_error);
}

// Once cancelled, the flate takes no new work: the future's promise is broken at once.
TEST(BackgroundFlateTest, WorkHandedInAfterACancelIsDropped) {
    BackgroundFlate flate;
    flate.Cancel();
    std::future<std::vector<QByteArray>> late = flate.Encode({PageOperators(1)});
    EXPECT_THROW(late.get(), std::future_error);
}

TEST(PrintPdfDocumentTest, PagesKeepTheirOwnContentsAcrossCompressingBatches) {
    // About 6 kB a page: several batches of pages, the last one partly full.
    constexpr int kPages = 150;
    QByteArray file;
    {
        // 150 pages of about 6 kB each fill several compression batches, the last of them only in
        // part. The content is checked with endsWith because the page may carry operators of its
        // own before the appended ones.
        PrintPdfDocument pdf(QStringLiteral("batches"), false);
        for (int page = 0; page < kPages; ++page) {
            PdfContent& content = pdf.BeginPage({90, 54});
            content.AppendRaw(PageOperators(page));
            pdf.EndPage({0, 0, 90, 54}, {0, 0, 90, 54});
        }
        std::ostringstream out;
        pdf.Finish(out);
        file = QByteArray::fromStdString(out.str());
    }
    const ReadPdf pdf(file);
    ASSERT_EQ(pdf.Pages(), kPages);
    for (int page = 0; page < kPages; ++page) {
        EXPECT_TRUE(pdf.Content(page).endsWith(PageOperators(page))) << page;
    }
}

// Mixed Latin and CJK text in one font gives two glyph runs from different fonts. RunsInLineOrder
// must put first the run whose first glyph lies further left, and that is the run of the text's
// first character.
TEST(PdfPaintEngineTest, GlyphRunsComeInTheOrderOfTheirFirstGlyphOnTheLine) {
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(40);
    for (const QString& text : {QStringLiteral("A名B片C"), QStringLiteral("名A片B张C"),
                                QStringLiteral("Corvessa 名片 0123 张伟")}) {
        SCOPED_TRACE(text.toStdString());
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = PdfPaintEngine::RunsInLineOrder(layout);
        ASSERT_EQ(runs.size(), 2);
        EXPECT_NE(runs[0].rawFont().familyName(), runs[1].rawFont().familyName());
        EXPECT_LT(runs[0].positions().front().x(), runs[1].positions().front().x());
        // The run of the text's first character comes first.
        const bool startsLatin = text.front().unicode() < 0x80;
        // The first run counts as Latin when it has glyphs and its font covers 'A' but not a CJK
        // character from the text.
        EXPECT_EQ(runs[0].glyphIndexes().size() > 0 &&
                      runs[0].rawFont().supportsCharacter(QLatin1Char('A')) &&
                      !runs[0].rawFont().supportsCharacter(QChar(0x540D)),
                  startsLatin);
    }
}

} // namespace
