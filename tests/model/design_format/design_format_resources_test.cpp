/*
 * Tests the style, font, picture and font-resource lists as they pass through reading and writing.
 * Only entries that objects mark as used are saved. Entries from a file are renumbered to list
 * positions, and equal entries within one file stay apart, while a pasted fragment's style joins
 * an equal one the card already has. References far out of range fall back to entry 0, and
 * embedded font ids are translated on load.
 */
#include "design_format_fixture.h"

#include "model/document/kind_codes.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"

namespace {

// Colour and flag are fixed, so two calls with the same style and thickness give entries that
// differ only in id.
QByteArray Style(int id, int style, int thickness) {
    return QStringLiteral("<STYLE id='%1'><STYLE>%2</STYLE><CMYK>FF000000</CMYK>"
                          "<THICKNESS>%3</THICKNESS><FLAG>0</FLAG></STYLE>")
        .arg(id)
        .arg(style)
        .arg(thickness)
        .toUtf8();
}

QByteArray Rectangle(int style, int fill = 0) {
    return QStringLiteral("<RECTANGLE name='' a='1,1' b='9,9' style='%1' fill='%2'/>")
        .arg(style)
        .arg(fill)
        .toUtf8();
}

// Reference dynamic_cast throws std::bad_cast if the object at position is not a CDrawSquare.
CDrawSquare& SquareAt(COrvikDoc& card, std::size_t position) {
    return dynamic_cast<CDrawSquare&>(*card.Objects().at(position));
}

TEST_F(DesignFormatTest, OnlyUsedResourcesAreWrittenAndAgainTheSame) {
    COrvikMultiDoc design;
    COrvikDoc& card = design.AppendNewCard();
    auto square = std::make_unique<CDrawSquare>(&card, kKindRectangle);
    // Add returns the new entry's position, which is 2 here, as the saved id below shows.
    square->lineStyle = static_cast<std::uint16_t>(
        card.options.styles.Add(std::make_unique<ListOfStyles>(2, 100, CmykColour(0xFFu)), -1));
    square->fillStyle = 0;
    square->SetAwaitingFirstPoint(false);
    card.Add(std::move(square));
    // Entries that nothing uses stay in the list but not in the file.
    card.options.styles.Add(std::make_unique<ListOfStyles>(3, 300, CmykColour(0xFFu)), -1);
    card.options.AddFont(LOGFONTW{}, -1);

    const QByteArray first = Save(design);
    // Only the line style of the one rectangle is written; the unused style and font are left out.
    EXPECT_EQ(first.count("<STYLE id="), 1);
    EXPECT_TRUE(first.contains("<STYLE id='2'><STYLE>2</STYLE>"));
    EXPECT_FALSE(first.contains("<FONT id="));
    // Save clears the used marks each time, so saving again gives the same bytes.
    EXPECT_EQ(Save(design), first);

    // The style that the rectangle no longer uses is gone from the next save.
    SquareAt(card, 0).lineStyle = 3;
    const QByteArray second = Save(design);
    // The rectangle's new style 3 is now the one written.
    EXPECT_TRUE(second.contains("<STYLE id='3'><STYLE>3</STYLE>"));
    EXPECT_FALSE(second.contains("<STYLE id='2'"));
}

TEST_F(DesignFormatTest, EqualEntriesOfOneFileStayTwo) {
    COrvikMultiDoc design;
    // Both styles are identical apart from ids 3 and 4. They load as positions 2 and 3, so the
    // file's ids are not kept and the two are not merged.
    const QByteArray xml = "<Corvessa>" + Style(3, 2, 50) + Style(4, 2, 50) + Rectangle(3) +
                           Rectangle(4) + "</Corvessa>";
    ASSERT_TRUE(Load(design, xml));
    COrvikDoc& card = *design.Cards()[0];
    const int first = SquareAt(card, 0).lineStyle;
    const int second = SquareAt(card, 1).lineStyle;
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(Save(design).count("<STYLE id="), 2);
}

TEST_F(DesignFormatTest, PastedFragmentStyleMapsOntoTheCardsEqualStyle) {
    COrvikMultiDoc design;
    COrvikDoc& card = design.AppendNewCard();
    const int thin =
        card.options.styles.Add(std::make_unique<ListOfStyles>(0, 40, CmykColour(0xFF000000u)), -1);
    // A new card's first added style lands at position 2.
    ASSERT_EQ(thin, 2);
    // Fragment style 1 matches the card's thin style in style, thickness and colour, so it maps to
    // 2. Style 0 matches nothing and is appended as 3, which makes four entries.
    const QByteArray fragment = "<Corvessa><NAME>other</NAME>" + Style(1, 0, 40) + Style(0, 4, 9) +
                                Rectangle(1) + Rectangle(0) + "</Corvessa>";
    CStreamClipboard stream(fragment);
    CXMLReader reader(stream);
    COrvikDoc::ObjectList objects;
    ASSERT_TRUE(ReadCard(card, reader, false, false, objects));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(dynamic_cast<CDrawSquare&>(*objects[0]).lineStyle, thin);
    EXPECT_EQ(dynamic_cast<CDrawSquare&>(*objects[1]).lineStyle, 3);
    EXPECT_EQ(card.options.styles.Count(), 4);
    // With no details the fragment leaves the card's name as it was, here empty.
    EXPECT_TRUE(card.GetCardName().isEmpty());
}

TEST_F(DesignFormatTest, ReferencesFarOutsideTheListsGiveTheHead) {
    COrvikMultiDoc design;
    const QByteArray xml =
        "<Corvessa>" + Style(1, 2, 50) + Rectangle(70000, 65536) + Rectangle(-40000, 1) +
        "<TEXT name='' fontresource='-1' pos='1,1' font='2147483647'>t</TEXT>"
        "<METAFILE name='' a='1,1' b='2,2' id='123456789'/>"
        "<IMAGE id='9' type='PNG'><BASE64 size='99999999'>@@@@</BASE64></IMAGE></Corvessa>";
    ASSERT_TRUE(Load(design, xml));
    COrvikDoc& card = *design.Cards()[0];
    EXPECT_EQ(SquareAt(card, 0).lineStyle, 0);
    EXPECT_EQ(SquareAt(card, 0).fillStyle, 0);
    EXPECT_EQ(SquareAt(card, 1).lineStyle, 0);
    EXPECT_EQ(dynamic_cast<CDrawText&>(*card.Objects()[2]).fontIndex, 0);
    // The picture whose text does not decode keeps an empty entry.
    const int picture = card.options.metaFiles.FindLoadId(9);
    // The picture whose text cannot be decoded, despite its huge size attribute, still takes list
    // position 1 with empty bytes.
    EXPECT_EQ(picture, 1);
    EXPECT_TRUE(card.options.metaFiles.Get(picture).bytes.isEmpty());
    const QByteArray saved = Save(design);
    // The metafile's unknown id is saved as 0, the entry it fell back to.
    EXPECT_TRUE(saved.contains("<METAFILE name='' a='1,1' b='2,2' id='0'/>"));
}

TEST_F(DesignFormatTest, EmbeddedFontIdsTranslate) {
    COrvikMultiDoc design;
    const QByteArray xml =
        "<Corvessa><FONTRESOURCE id='4' name='Face A'><BASE64>eHh4eA==</BASE64></FONTRESOURCE>"
        "<FONT id='7'><HEIGHT>-20</HEIGHT><FACENAME>Face A</FACENAME></FONT>"
        "<TEXT name='a' fontresource='4' pos='1,1' font='7'>t</TEXT>"
        "<TEXT name='b' fontresource='-1' pos='1,1' font='7'>t</TEXT></Corvessa>";
    ASSERT_TRUE(Load(design, xml));
    COrvikDoc& card = *design.Cards()[0];
    auto& withFont = dynamic_cast<CDrawText&>(*card.Objects()[0]);
    auto& without = dynamic_cast<CDrawText&>(*card.Objects()[1]);
    // Font resource id 4 becomes position 1 and font id 7 becomes index 3; a text with
    // fontresource -1 keeps -1.
    EXPECT_EQ(withFont.fontResource, 1);
    EXPECT_EQ(without.fontResource, -1);
    EXPECT_EQ(withFont.fontIndex, 3);
    EXPECT_EQ(card.options.fontResources.Get(1).faceName, QStringLiteral("Face A"));
    EXPECT_EQ(card.options.fontResources.Get(1).bytes, QByteArray("xxxx"));
    const QByteArray saved = Save(design);
    // The resource is written under its new id 1 with a size attribute of 4, the byte count of its
    // contents.
    EXPECT_TRUE(saved.contains("<FONTRESOURCE id='1' name='Face A'><BASE64 size='4'>eHh4eA=="));
    // FONTRESOURCE is written before the first FONT element.
    EXPECT_LT(saved.indexOf("<FONTRESOURCE"), saved.indexOf("<FONT id="));
}

} // namespace
