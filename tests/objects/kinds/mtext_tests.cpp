/*
 * Tests CDrawMText, a paragraph whose template text is split into one CDrawText member per line.
 * Relayout rebuilds the members from the template and lays them out from the anchor towards
 * smaller y. RecomputeBox derives the paragraph's box, and the template's style, from the members.
 * The tests cover line order and spacing, alignment within the box, and writing and reading back
 * to identical bytes. They also cover the outline form, which writes a GROUP of lines, and clones
 * that own their template and lines.
 */
#include "element_round_trip.h"
#include "support/recording_owner.h"

#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_mtext.h"
#include "objects/kinds/draw_text.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Make replaces the paragraph on every call, so a test can build several in turn. The anchor is
// set on both the template and the paragraph before Relayout, which builds the members from them.
class MultiLineTextTest : public ::testing::Test {
protected:
    // A paragraph anchored at (100, 300) in a box 400 wide.
    CDrawMText& Make(const QString& text, int align = kAlignLeft, double lineSpacing = 0.0) {
        paragraph = std::make_unique<CDrawMText>(&card);
        paragraph->LineTemplate().text = text;
        paragraph->LineTemplate().SetCornerA(DesignPoint{100, 300});
        paragraph->SetCornerA(DesignPoint{100, 300});
        paragraph->SetCornerB(DesignPoint{500, 300});
        paragraph->align = align;
        paragraph->lineSpacing = lineSpacing;
        paragraph->Relayout();
        return *paragraph;
    }
    // Members are stored bottom line first, so Line(0) is the last line of the text.
    const CDrawText& Line(std::size_t i) const {
        return static_cast<const CDrawText&>(*paragraph->Members()[i]);
    }

    RecordingOwner owner;
    COrvikDoc card{&owner};
    std::unique_ptr<CDrawMText> paragraph;
};

TEST_F(MultiLineTextTest, LinesGrowUpwardsFromTheAnchor) {
    // The "\r\n" line end is stored as "\n" in the template. The bottom line B sits at the anchor
    // (100, 300). Line A sits one line height plus the spacing 6 towards smaller y, at y = 300 -
    // height - 6.
    Make(QStringLiteral("A\r\nB"), kAlignLeft, 6);
    ASSERT_EQ(paragraph->Members().size(), 2u);
    EXPECT_EQ(paragraph->LineTemplate().text, QStringLiteral("A\nB"));
    EXPECT_EQ(Line(0).text, QStringLiteral("B"));
    EXPECT_EQ(Line(0).CornerA(), (DesignPoint{100, 300}));
    const double height = Line(0).CornerA().y - Line(0).CornerB().y;
    ASSERT_GT(height, 0.0);
    EXPECT_EQ(Line(1).text, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(Line(1).CornerA().x, 100);
    EXPECT_DOUBLE_EQ(Line(1).CornerA().y, 300 - height - 6);

    // After RecomputeBox, the box's low y edge lies two line heights and one gap below the anchor,
    // at 300 - 2 * height - 6.
    paragraph->RecomputeBox();
    EXPECT_DOUBLE_EQ(paragraph->lineSpacing, 6);
    EXPECT_EQ(paragraph->LineTemplate().CornerA(), (DesignPoint{100, 300}));
    EXPECT_DOUBLE_EQ(paragraph->Box().y1, 300 - 2 * height - 6);
}

TEST_F(MultiLineTextTest, AnEmptyTextIsOneEmptyLine) {
    Make(QString());
    ASSERT_EQ(paragraph->Members().size(), 1u);
    EXPECT_TRUE(Line(0).text.isEmpty());
}

// The box runs from x 100 to 500. Left alignment puts each line's CornerA.x at 100, right
// alignment puts each CornerB.x at 500, and centre puts each midpoint at 300, whatever the line's
// length.
TEST_F(MultiLineTextTest, AlignmentPlacesEveryLineInTheBox) {
    struct Case {
        int align;
        double (*edge)(const CDrawText&);
        double expected;
    };
    const Case cases[] = {
        {kAlignLeft, [](const CDrawText& l) { return l.CornerA().x; }, 100},
        {kAlignRight, [](const CDrawText& l) { return l.CornerB().x; }, 500},
        {kAlignCentre, [](const CDrawText& l) { return (l.CornerA().x + l.CornerB().x) / 2; }, 300},
    };
    for (const Case& c : cases) {
        Make(QStringLiteral("Corvessa\nab\nlonger line here"), c.align, 2);
        ASSERT_EQ(paragraph->Members().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.edge(Line(i)), c.expected, 1e-9) << c.align << " line " << i;
        }
    }
    paragraph->RecomputeBox();
    // With right alignment the box's right edge is every line's.
    Make(QStringLiteral("Corvessa\nab"), kAlignRight);
    paragraph->RecomputeBox();
    EXPECT_DOUBLE_EQ(paragraph->Box().x2, Line(0).CornerB().x);
    EXPECT_DOUBLE_EQ(paragraph->Box().x2, Line(1).CornerB().x);
}

// A non-ASCII name and text, with mixed "\r\n" and "\n" line ends, are written with vspace, align,
// valign and text using plain "\n". Reading them back gives members with the same boxes, and
// writing the read paragraph again reproduces the exact bytes. This holds for each alignment.
TEST_F(MultiLineTextTest, SavingAndReadingLeavesTheLinesWhereTheyWere) {
    for (const int align : {kAlignLeft, kAlignCentre, kAlignRight}) {
        Make(QStringLiteral("姓名\r\n电话 010-1234\nx"), align, 3.5);
        paragraph->SetName(QStringLiteral("地址"));
        paragraph->valign = 1;
        paragraph->RecomputeBox();
        const QByteArray bytes = ElementBytes(*paragraph);
        EXPECT_TRUE(bytes.contains("<MTEXT name='地址' fontresource='-1' pos='")) << bytes.data();
        EXPECT_TRUE(bytes.contains(" vspace='3.5' align='" + QByteArray::number(align) +
                                   "' valign='1' posb='"));
        EXPECT_TRUE(bytes.contains(">姓名\n电话 010-1234\nx</MTEXT>"));

        CDrawMText read(&card);
        EXPECT_EQ(ReadFirstElement(read, bytes), QStringLiteral("MTEXT"));
        EXPECT_EQ(read.Name(), QStringLiteral("地址"));
        ASSERT_EQ(read.Members().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(read.Members()[i]->Box(), paragraph->Members()[i]->Box()) << align << i;
        }
        EXPECT_EQ(read.Box(), paragraph->Box());
        EXPECT_EQ(ElementBytes(read), bytes);
    }
}

// With TextForm::Outlines, the paragraph is written as a GROUP holding one TEXTINFO element per
// line, with no MTEXT element.
TEST_F(MultiLineTextTest, OutlineFormIsAGroupOfTheLines) {
    Make(QStringLiteral("A\nB"));
    paragraph->SetName(QStringLiteral("p"));
    // The lines carry the paragraph's name from the next layout on.
    paragraph->Relayout();
    const QByteArray bytes = ElementBytes(*paragraph, TextForm::Outlines);
    EXPECT_FALSE(bytes.contains("MTEXT"));
    EXPECT_TRUE(bytes.contains("<GROUP name='p'><TEXTINFO name='p' ")) << bytes.data();
    EXPECT_EQ(bytes.count("<TEXTINFO "), 2);
}

// The clone owns its own template and members. Shifting it by 10 moves its template and lines,
// leaves the original's in place, and the clone still writes an element of the same size.
TEST_F(MultiLineTextTest, ClonesCarryTheTemplateAndSeparateLines) {
    Make(QStringLiteral("A\nB"), kAlignRight, 2);
    paragraph->RecomputeBox();
    std::unique_ptr<CDrawingObject> copy = paragraph->Clone();
    auto* copied = dynamic_cast<CDrawMText*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->KindCode(), kKindMultiLineText);
    EXPECT_EQ(copied->align, kAlignRight);
    EXPECT_EQ(&copied->LineTemplate() == &paragraph->LineTemplate(), false);
    copied->Shift(10, 0);
    EXPECT_DOUBLE_EQ(copied->LineTemplate().CornerA().x, paragraph->LineTemplate().CornerA().x + 10);
    EXPECT_DOUBLE_EQ(copied->Members()[1]->CornerA().x, paragraph->Members()[1]->CornerA().x + 10);
    EXPECT_EQ(ElementBytes(*copied).size(), ElementBytes(*paragraph).size());
}

// A style change made on the bottom line is copied back to the template by RecomputeBox. Here that
// is the colour and a letter spacing of 2.5.
TEST_F(MultiLineTextTest, TheTemplateTakesItsStyleFromTheBottomLine) {
    Make(QStringLiteral("A\nB"));
    auto& bottom = const_cast<CDrawText&>(Line(0));
    bottom.colour = CmykColour(0x00FF0000u);
    bottom.spacing = 2.5;
    paragraph->RecomputeBox();
    EXPECT_EQ(paragraph->LineTemplate().colour, CmykColour(0x00FF0000u));
    EXPECT_DOUBLE_EQ(paragraph->LineTemplate().spacing, 2.5);
    EXPECT_TRUE(paragraph->HasPropertyPanel());
    EXPECT_EQ(paragraph->KindName(), QStringLiteral("MText"));
}

} // namespace
