/*
 * Tests reading card XML into a multi-card design. It covers which elements become cards, when a
 * card without a root is accepted, which inputs are refused with the later-version message, how
 * ReadCard finds its card in a fragment, how card details and options are read, and how the
 * comment at the top of a written design is built. Load from the DesignFormatTest fixture takes
 * raw bytes, and its messages list records each reported text with its icon.
 */
#include "design_format_fixture.h"

namespace {

// The exact UTF-8 text expected for the later-version message, compared byte for byte.
const QByteArray kLaterVersion =
    QStringLiteral("已选的设计是芮朔印刷后来的版本.  你必须用芮朔印刷后来的版本去载入到这个设计.")
        .toUtf8();

// Joins a card element from a name and object markup exactly as given, without escaping either.
QByteArray CardElement(const char* name, const char* objects) {
    return QByteArray("<Corvessa><NAME>") + name + "</NAME>" + objects + "</Corvessa>";
}

// One rectangle, enough to tell a card with objects from an empty one.
const char kOneRectangle[] = "<RECTANGLE name='r' a='1,2' b='3,4' style='0' fill='0'/>";

TEST_F(DesignFormatTest, CardsWithoutObjectsStayInARoot) {
    COrvikMultiDoc design;
    // The thumbnail, DETAILS and an unknown wrapper around a card element are all skipped. Only
    // the three direct card elements become cards, including the empty second one.
    const QByteArray xml = "<CorvessaSheets><CorvessaThumb name='x' id='0' type='PNG'/>" +
                           CardElement("one", kOneRectangle) + "<DETAILS/>" +
                           CardElement("two", "") + "<Unknown><Corvessa/></Unknown>" +
                           CardElement("three", kOneRectangle) + "</CorvessaSheets>";
    ASSERT_TRUE(Load(design, xml));
    ASSERT_EQ(design.CardCount(), 3);
    EXPECT_EQ(design.Cards()[0]->GetCardName(), QStringLiteral("one"));
    EXPECT_EQ(design.Cards()[1]->GetCardName(), QStringLiteral("two"));
    EXPECT_TRUE(design.Cards()[1]->Objects().empty());
    EXPECT_EQ(design.Cards()[2]->Objects().size(), 1u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DesignFormatTest, ACardWithoutRootNeedsAnObject) {
    COrvikMultiDoc design;
    design.AppendNewCard();
    // A card element without the root replaces the card appended above, which still leaves one
    // card.
    ASSERT_TRUE(Load(design, CardElement("alone", kOneRectangle)));
    ASSERT_EQ(design.CardCount(), 1);
    EXPECT_EQ(design.Cards()[0]->GetCardName(), QStringLiteral("alone"));
    EXPECT_EQ(design.Cards()[0]->Objects().size(), 1u);

    // Without the root, a card with no objects is refused, and the failed load leaves no cards at
    // all.
    EXPECT_FALSE(Load(design, CardElement("empty", "")));
    EXPECT_EQ(design.CardCount(), 0);
}

TEST_F(DesignFormatTest, OtherFilesAreRefusedWithMessage1004) {
    // Empty input, non-XML text, the wrong root name and a card element in lower case are all
    // refused.
    const QByteArray refused[] = {
        "",
        "not xml at all",
        "<?xml version='1.0'?><Sheets><Corvessa/></Sheets>",
        "<corvessa><NAME>lower case</NAME></corvessa>",
    };
    for (const QByteArray& xml : refused) {
        messages.clear();
        COrvikMultiDoc design;
        EXPECT_FALSE(Load(design, xml)) << xml.constData();
        ASSERT_EQ(messages.size(), 1u) << xml.constData();
        EXPECT_EQ(messages[0].first.toUtf8(), kLaterVersion);
        EXPECT_EQ(messages[0].second, MessageIcon::Warning);
        // Also checks that UserMessageText gives the same text, so other tests can compare against
        // it.
        EXPECT_EQ(UserMessageText(kMessageLaterVersion).toUtf8(), kLaterVersion);
    }
}

struct FragmentCase {
    QByteArray xml;
    bool accepted;
};

TEST_F(DesignFormatTest, FragmentsFindTheirCardElement) {
    // A bare card element, or the first card inside the root, is accepted with its one rectangle;
    // the second card is not read. Any other root or element is refused with one message.
    const FragmentCase cases[] = {
        {CardElement("plain", kOneRectangle), true},
        {"<CorvessaSheets><CorvessaThumb/>" + CardElement("inside", kOneRectangle) +
             CardElement("second", kOneRectangle) + "</CorvessaSheets>",
         true},
        {"<CorvessaSheets><Other/></CorvessaSheets>", false},
        {"<Other/>", false},
    };
    for (const FragmentCase& c : cases) {
        messages.clear();
        COrvikMultiDoc design;
        COrvikDoc& card = design.AppendNewCard();
        card.SetCardName(QStringLiteral("kept"));
        CStreamClipboard stream(c.xml);
        CXMLReader reader(stream);
        COrvikDoc::ObjectList objects;
        EXPECT_EQ(ReadCard(card, reader, false, false, objects), c.accepted) << c.xml.constData();
        EXPECT_EQ(objects.size(), c.accepted ? 1u : 0u);
        EXPECT_EQ(messages.size(), c.accepted ? 0u : 1u);
        // Without details a fragment leaves the card's name alone.
        EXPECT_EQ(card.GetCardName(), QStringLiteral("kept"));
    }
}

TEST_F(DesignFormatTest, DetailsAndOptionsAreRead) {
    COrvikMultiDoc design;
    const QByteArray xml =
        "<Corvessa><DETAILS><GRID spacing='25' snap='0'/><DATE>d</DATE><SHOWS>2</SHOWS>"
        "<GUIDES horiz='40' vert='9'/><Size width='900' height='500'/><TITLE>t</TITLE>"
        "</DETAILS><OPTIONS><UNITS>1</UNITS><FONT/><COLOR_PIN>123456</COLOR_PIN>"
        "<GRID>1</GRID></OPTIONS>" +
        QByteArray(kOneRectangle) + "</Corvessa>";
    ASSERT_TRUE(Load(design, xml));
    const COrvikDoc& card = *design.Cards()[0];
    EXPECT_EQ(card.details.pageWidth, 900);
    EXPECT_EQ(card.details.pageHeight, 500);
    EXPECT_EQ(card.details.title, QStringLiteral("t"));
    EXPECT_EQ(card.details.date, QStringLiteral("d"));
    // SHOWS 2 clears showDetails and sets showDesignRulers.
    EXPECT_FALSE(card.details.showDetails);
    EXPECT_TRUE(card.details.showDesignRulers);
    EXPECT_EQ(card.details.horizRulerDivisions, 7); // 40 is outside 1..26
    EXPECT_EQ(card.details.vertRulerDivisions, 9);
    EXPECT_EQ(card.grid.spacing, 25.0);
    EXPECT_FALSE(card.grid.snap);
    EXPECT_EQ(card.options.units, 1);
    EXPECT_TRUE(card.options.showGrid);
    // COLOR_PIN is read into index 7. Index 1 keeps 0xFF0000 because the XML gives no value for
    // it.
    EXPECT_EQ(card.options.drawingColours.at(7), ScreenColour(0x123456u));
    EXPECT_EQ(card.options.drawingColours.at(1), ScreenColour(0xFF0000u));
}

TEST_F(DesignFormatTest, CommentCarriesVersionAndAddress) {
    EXPECT_EQ(
        DesignComment(QStringLiteral("1.20.00 build x"), QStringLiteral("https://a.example")),
        QStringLiteral("This file was written by Corvessa 1.20.00 build x\nIf you wish to view "
                       "this file go to https://a.example to\ndownload a copy."));
    // An address from the settings cannot end the comment early.
    for (const char* address : {"x-->y", "x--->y", "----"}) {
        EXPECT_FALSE(
            DesignComment(QString(), QString::fromLatin1(address)).contains(QStringLiteral("--")))
            << address;
    }
}

} // namespace
