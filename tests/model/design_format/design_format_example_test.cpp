/*
 * Checks the writer and reader against one golden data file. A fixed one-card design must save to
 * exactly its bytes, twice over, and loading it must rebuild the same card and two objects. That
 * load leaves the design unmodified with nothing selected and saves back unchanged. The golden
 * file's version placeholder is replaced by VersionText, so the expected bytes follow the running
 * build.
 */
#include "design_format_fixture.h"

#include "base/services/version.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"

namespace {

// The golden file holds "@VERSION@" where the comment carries the version.
QByteArray ExampleGolden(const QByteArray& file) {
    QByteArray golden = file;
    // QByteArray::replace changes the array in place, hence the copy of file first.
    return golden.replace("@VERSION@", VersionText().toUtf8());
}

// The text holds "&" and "<" along with non-Latin characters, so the golden file pins down how
// text is escaped and encoded. Each object is marked as no longer awaiting its first point before
// it is added.
void FillExample(COrvikMultiDoc& design) {
    COrvikDoc& card = design.AppendNewCard();
    card.SetCardName(QStringLiteral("名片 1"));
    auto text = std::make_unique<CDrawText>(&card);
    text->text = QStringLiteral("芮朔 & <名片>");
    text->SetCornerA(DesignPoint{100, 50});
    text->fontIndex = 0;
    text->SetAwaitingFirstPoint(false);
    card.Add(std::move(text));
    auto rectangle = std::make_unique<CDrawSquare>(&card, kKindRectangle);
    rectangle->SetCornerA(DesignPoint{50, 100});
    rectangle->SetCornerB(DesignPoint{300, 250});
    rectangle->lineStyle = 0;
    rectangle->fillStyle = 1;
    rectangle->SetAwaitingFirstPoint(false);
    card.Add(std::move(rectangle));
}

TEST_F(DesignFormatTest, ExampleDesignIsWrittenAsGolden) {
    COrvikMultiDoc design;
    FillExample(design);
    // Compared as std::string so a failure prints both texts in full.
    EXPECT_EQ(Save(design).toStdString(),
              ExampleGolden(DataFile("example_design.xml")).toStdString());
    // Saving again writes the same bytes: the used marks start afresh.
    EXPECT_EQ(Save(design).toStdString(),
              ExampleGolden(DataFile("example_design.xml")).toStdString());
}

TEST_F(DesignFormatTest, ExampleDesignReadsBackToTheSameCard) {
    COrvikMultiDoc design;
    ASSERT_TRUE(Load(design, ExampleGolden(DataFile("example_design.xml"))));
    ASSERT_EQ(design.CardCount(), 1);
    COrvikDoc& card = *design.Cards().front();
    EXPECT_EQ(card.GetCardName(), QStringLiteral("名片 1"));
    EXPECT_EQ(card.details.pageWidth, 1485);
    EXPECT_EQ(card.details.pageHeight, 1050);
    ASSERT_EQ(card.Objects().size(), 2u);
    auto* text = dynamic_cast<CDrawText*>(card.Objects()[0].get());
    auto* rectangle = dynamic_cast<CDrawSquare*>(card.Objects()[1].get());
    ASSERT_NE(text, nullptr);
    ASSERT_NE(rectangle, nullptr);
    EXPECT_EQ(text->text, QStringLiteral("芮朔 & <名片>"));
    EXPECT_EQ(text->CornerA(), (DesignPoint{100, 50}));
    // No embedded font was written for the text, so its fontResource reads back as -1.
    EXPECT_EQ(text->fontResource, -1);
    EXPECT_EQ(rectangle->CornerA(), (DesignPoint{50, 100}));
    EXPECT_EQ(rectangle->CornerB(), (DesignPoint{300, 250}));
    EXPECT_EQ(rectangle->fillStyle, 1);
    // Loading alone neither marks the design modified nor selects anything.
    EXPECT_FALSE(design.IsModified());
    EXPECT_EQ(card.SelectionCount(), 0);
    EXPECT_EQ(Save(design).toStdString(),
              ExampleGolden(DataFile("example_design.xml")).toStdString());
    EXPECT_TRUE(messages.empty());
}

} // namespace
