#include "render/pdf/print_pdf.h"

#include "base/colour/colour_service.h"
#include "base/graphics/logfont.h"
#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "model/document/list_of_fill_styles.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_meta_file.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"
#include "render/output/card_png_export.h"
#include "render/pdf/background_flate.h"
#include "render/pdf/pdf_paint_engine.h"
#include "render/pdf/print_pdf_document.h"
#include "support/picture_files.h"
#include "support/test_files.h"

#include <podofo/podofo.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace {

constexpr CmykColour kCyan = MakeCmyk(255, 0, 0, 0);
constexpr CmykColour kMagenta = MakeCmyk(0, 255, 0, 0);
constexpr double kPointsPerMm = 72.0 / 25.4;

// The threads of this process now.
int ThreadCount() {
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

bool IsCyan(const QColor& colour) {
    return colour.red() < 120 && colour.green() > 120 && colour.blue() > 180;
}

bool IsDark(const QColor& colour) {
    return colour.red() < 90 && colour.green() < 90 && colour.blue() < 90;
}

class PrintPdfTest : public ::testing::Test {
protected:
    COrvikDoc& AddCard() {
        COrvikDoc& card = design.AppendNewCard();
        card.details.pageWidth = 960;
        card.details.pageHeight = 280;
        return card;
    }

    static void AddBox(COrvikDoc& card, DesignRect box, CmykColour inks, int fill = kFillSolid) {
        auto square = std::make_unique<CDrawSquare>(&card, kKindRectangle);
        square->cornerA = {box.x1, box.y1};
        square->cornerB = {box.x2, box.y2};
        square->fillStyle = static_cast<std::uint16_t>(
            card.options.fillStyles.Add(std::make_unique<ListOfFillStyles>(fill, inks), -1));
        square->lineStyle = static_cast<std::uint16_t>(
            card.options.styles.Add(std::make_unique<ListOfStyles>(5, 0, inks), -1));
        square->awaitingFirstPoint = false;
        card.Add(std::move(square));
    }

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
        object->cornerA = at;
        object->colour = MakeCmyk(0, 0, 0, 255);
        object->displayColour = ScreenColourOf(object->colour);
        object->awaitingFirstPoint = false;
        card.Add(std::move(object));
    }

    void AddCmykJpeg(COrvikDoc& card, DesignRect box) {
        jpeg = MakeCmykJpeg(16, 8, 0, 200, 40, 10);
        auto picture = std::make_unique<CDrawMetaFile>(&card);
        ASSERT_TRUE(picture->SetImageFromFile(
            WriteTestFile(folder.filePath(QStringLiteral("cmyk.jpg")), jpeg)));
        picture->cornerA = {box.x1, box.y1};
        picture->cornerB = {box.x2, box.y2};
        card.Add(std::move(picture));
    }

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
    explicit ReadPdf(const QString& path) {
        Quiet();
        document.Load(QFile::encodeName(path).constData());
    }
    explicit ReadPdf(const QByteArray& file) {
        Quiet();
        document.LoadFromBuffer(file.constData(), file.size());
    }

    int Pages() const { return document.GetPageCount(); }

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

TEST_F(PrintPdfTest, AnRgbPictureBecomesInksOnceAndItsAlphaMakesTheFilePdfX4) {
    const QString png = WriteTestFile(folder.filePath(QStringLiteral("logo.png")),
                                      MakePng(6, 4, PngKind::RgbAlpha, Qt::darkGreen));
    for (int index = 0; index < 3; ++index) {
        COrvikDoc& card = AddCard();
        auto picture = std::make_unique<CDrawMetaFile>(&card);
        ASSERT_TRUE(picture->SetImageFromFile(png));
        picture->cornerA = {40, 40};
        picture->cornerB = {160, 120};
        card.Add(std::move(picture));
    }
    ASSERT_TRUE(Write({}).written);
    const ReadPdf pdf(path);
    int images = 0;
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

TEST_F(PrintPdfTest, CheckersAcceptTheFileAndTheCardLandsWhereTheScreenShowsIt) {
    COrvikDoc& card = AddCard();
    AddBox(card, {{60, 50}, {220, 150}}, kCyan);
    AddText(card, QStringLiteral("Hg 名片"), {250, 200});
    ASSERT_TRUE(Write({}).written);

    const ToolRun boxes = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), path});
    ASSERT_TRUE(boxes.ok) << boxes.output.toStdString();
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
    EXPECT_FALSE(BoxOf(page.copy(QRect(QPoint(100, 100), QSize(30, 30))), IsCyan).isNull());
}

TEST_F(PrintPdfTest, EmbeddedFontsShowTheSameGlyphsAsOutlinesAndKeepTheText) {
    COrvikDoc& card = AddCard();
    AddText(card, QStringLiteral("Corvessa 名片"), {40, 100}, QStringLiteral("宋体"));
    AddText(card, QStringLiteral("Hg Arial 5"), {40, 200}, QStringLiteral("Arial"));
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

TEST_F(PrintPdfTest, CancellingKeepsTheEarlierFile) {
    for (int index = 0; index < 4; ++index) {
        AddBox(AddCard(), {{40, 40}, {200, 140}}, kCyan);
    }
    path = folder.filePath(QStringLiteral("kept.pdf"));
    WriteTestFile(path, "earlier");
    const int threads = ThreadCount();
    int told = 0;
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

// Page contents are compressed on a thread of their own, in batches: each
// page must still get its own operators, in the bytes PoDoFo's filter makes.

// Operators that compress a little, some kilobytes of them.
QByteArray PageOperators(int page) {
    QByteArray operators = "% page " + QByteArray::number(page) + '\n';
    for (int i = 0; i < 300; ++i) {
        operators += QByteArray::number(page * 7 + i) + ' ' + QByteArray::number(i * 13 % 97) +
                     " 10 10 re f\n";
    }
    return operators;
}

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
    std::thread goingAway([&flate] { flate.reset(); });
    // Ready once the flate going away has dropped it; never, if it waited
    // for the piece under way and then did the rest.
    const bool dropped = waiting.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
    release.set_value();
    goingAway.join();
    EXPECT_TRUE(dropped);
    EXPECT_EQ(pieces, 1);
    EXPECT_THROW(underWay.get(), FlateCancelled);
    EXPECT_THROW(waiting.get(), std::future_error);
}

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
        PrintPdfDocument pdf(QStringLiteral("batches"), false);
        for (int page = 0; page < kPages; ++page) {
            PdfContent& content = pdf.BeginPage({90, 54});
            content.AppendRaw(PageOperators(page));
            pdf.EndPage({0, 0, 90, 54}, {0, 0, 90, 54});
        }
        file = pdf.Finish();
    }
    const ReadPdf pdf(file);
    ASSERT_EQ(pdf.Pages(), kPages);
    for (int page = 0; page < kPages; ++page) {
        EXPECT_TRUE(pdf.Content(page).endsWith(PageOperators(page))) << page;
    }
}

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
        EXPECT_EQ(runs[0].glyphIndexes().size() > 0 &&
                      runs[0].rawFont().supportsCharacter(QLatin1Char('A')) &&
                      !runs[0].rawFont().supportsCharacter(QChar(0x540D)),
                  startsLatin);
    }
}

} // namespace
