/*
 * Prints a design of three cards through PrintDesign to a QPdfWriter on A4 landscape without
 * margins. Each test compares the sheet count PrintDesign returns with the number of pages found
 * in the PDF. The cases cover all cards against the active card alone, scales that split a card
 * over two sheets, and copies, collation and chosen sheet ranges. The page count comes from a
 * regular expression over the raw file bytes, so no PDF reader is needed.
 */
#include "render/output/print_sheets.h"

#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A design of three cards, each with a filled box and its number as text.
class PrintSheetsTest : public ::testing::Test {
protected:
    // Each card gets the 950 x 270 page, a filled box moved 200 units right per card and its
    // number as text, so the cards differ from one another.
    PrintSheetsTest() {
        for (int index = 0; index < 3; ++index) {
            design.AppendNewCard();
        }
        for (int index = 0; index < design.CardCount(); ++index) {
            COrvikDoc& card = *design.Card(index);
            card.details.pageWidth = 950;
            card.details.pageHeight = 270;
            auto box = std::make_unique<CDrawSquare>(&card, kKindRectangle);
            box->SetCornerA(DesignPoint{50.0 + 200.0 * index, 50});
            box->SetCornerB(DesignPoint{200.0 + 200.0 * index, 200});
            box->fillStyle = 1;
            box->SetAwaitingFirstPoint(false);
            card.Add(std::move(box));
            auto text = std::make_unique<CDrawText>(&card);
            text->text = QStringLiteral("Card %1").arg(index + 1);
            text->SetCornerA(DesignPoint{600, 150});
            text->SetAwaitingFirstPoint(false);
            card.Add(std::move(text));
        }
        // Card 1 is active, so the tests for the current card alone print the second card, and the
        // all-cards test can check that the active index is restored.
        design.SetActiveIndex(1);
    }

    // Prints to a PDF file on A4 landscape without margins; returns the
    // file's bytes.
    QByteArray PrintToPdf(const PrintOptions& options, int* sheets) {
        const QString path = folder.filePath(QStringLiteral("cards.pdf"));
        {
            // The writer lives in its own block so that its destructor finishes the PDF and closes
            // the file before it is read back.
            QPdfWriter writer(path);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                             QMarginsF()));
            *sheets = PrintDesign(writer, design, options);
        }
        // An unreadable file gives empty bytes, which count as zero pages.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The \b keeps "/Type /Pages", the page tree node, from being counted as a page.
    static int PageCount(const QByteArray& pdf) {
        return static_cast<int>(
            QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
    }

    const QTemporaryDir folder;
    COrvikMultiDoc design;
};

// Fonts and no image XObject mean the text goes out as text and the shapes as vector paths, not as
// a rasterised picture of the card.
TEST_F(PrintSheetsTest, AllCardsGiveOnePdfPageEach) {
    int sheets = 0;
    const QByteArray pdf = PrintToPdf(PrintOptions{.allCards = true}, &sheets);
    EXPECT_EQ(sheets, 3);
    EXPECT_EQ(PageCount(pdf), 3);
    // Texts as text, shapes as paths: fonts, and no pictures.
    EXPECT_TRUE(pdf.contains("/FontFile") || pdf.contains("/Type /Font"));
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));
    // Printing every card must leave the design's active card as it was.
    EXPECT_EQ(design.ActiveIndex(), 1);
}

// At 200 % the 950-unit page needs two sheets across, and three cards double to six. 157 % still
// fits one sheet under the one-percent rule, in monochrome as well.
TEST_F(PrintSheetsTest, CurrentCardAloneAndLargerScales) {
    struct Case {
        PrintOptions options;
        int sheets;
    };
    const Case cases[] = {
        {PrintOptions{.allCards = false}, 1},
        {PrintOptions{.scalePercent = 200, .allCards = false}, 2},
        {PrintOptions{.scalePercent = 200, .allCards = true}, 6},
        {PrintOptions{.scalePercent = 157, .monochrome = true, .allCards = false}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.scalePercent);
        int sheets = 0;
        const QByteArray pdf = PrintToPdf(c.options, &sheets);
        EXPECT_EQ(sheets, c.sheets);
        EXPECT_EQ(PageCount(pdf), c.sheets);
    }
}

// For a device that makes no copies itself: every copy of each chosen sheet.
TEST_F(PrintSheetsTest, CopiesOfTheChosenSheets) {
    // At 200 % the current card's page takes two sheets, 1 and 2.
    const struct {
        int copies;
        bool collate;
        const char* chosen; // "" for all
        int pages;
    } cases[] = {
        {2, true, "", 4}, {2, false, "", 4}, {3, true, "2", 3},
        {1, true, "2-9", 1}, {2, false, "1", 2}, {1, true, "3-4", 0},
    };
    // With two sheets at 200 %, two copies give four pages whether collated or not, three copies
    // of sheet 2 give three, and ranges are cut to the sheets that exist: "2-9" leaves one sheet
    // and "3-4" none, so no pages are printed.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.copies << " copies, collate " << c.collate << ", sheets "
                                        << c.chosen);
        PrintOptions options{.scalePercent = 200, .allCards = false};
        options.copies = c.copies;
        options.collate = c.collate;
        // An empty string gives empty page ranges, which select every sheet.
        options.sheets = QPageRanges::fromString(QString::fromLatin1(c.chosen));
        // Removed before each case so that a case printing no pages cannot count the previous
        // case's file.
        QFile::remove(folder.filePath(QStringLiteral("cards.pdf")));
        int sheets = 0;
        const QByteArray pdf = PrintToPdf(options, &sheets);
        EXPECT_EQ(sheets, c.pages);
        EXPECT_EQ(PageCount(pdf), c.pages);
    }
}

} // namespace
