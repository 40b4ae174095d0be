/*
 * Tests how design XML becomes cards: ReadDesign, reached through the fixture's Load or called
 * directly with a FileProblem, and ReadCard for pasted fragments. The tests cover which elements
 * become cards, which files are refused and with which FileFailure kind, how a cut-short file
 * still yields its cards, and how details and options fill a card. The last test covers how the
 * file comment is built. Every read goes from an in-memory CStreamClipboard through a CXMLReader,
 * and the fixture's messages vector shows whether the reader itself told the user anything.
 */
#include "design_format_fixture.h"

namespace {

// Expected UTF-8 bytes of the later-version message, compared byte for byte with
// UserMessageText(kMessageLaterVersion) so the text cannot drift.
const QByteArray kLaterVersion =
    QStringLiteral("已选的设计是芮朔印刷后来的版本.  你必须用芮朔印刷后来的版本去载入到这个设计.")
        .toUtf8();

// Builds one card element with a NAME child followed by raw object markup. An empty objects string
// gives a card with no objects, and chopping the result (chopped(4) leaves it ending in "</Corve")
// gives a damaged card.
QByteArray CardElement(const char* name, const char* objects) {
    return QByteArray("<Corvessa><NAME>") + name + "</NAME>" + objects + "</Corvessa>";
}

// Exactly one object, so tests can tell a card that kept its objects (size 1) from one that did
// not.
const char kOneRectangle[] = "<RECTANGLE name='r' a='1,2' b='3,4' style='0' fill='0'/>";

TEST_F(DesignFormatTest, CardsWithoutObjectsStayInARoot) {
    COrvikMultiDoc design;
    // Only card elements directly under the sheets root count: the thumbnail, the DETAILS sibling
    // and the card nested in Unknown are passed over, so three cards result. An empty card is kept
    // when it sits inside a root.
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
    // Passing over unknown or nested elements shows the user nothing.
    EXPECT_TRUE(messages.empty());
}

TEST_F(DesignFormatTest, ACardWithoutRootNeedsAnObject) {
    COrvikMultiDoc design;
    // The card appended here is replaced, not added to: after the load the count is 1 and the name
    // is "alone".
    design.AppendNewCard();
    ASSERT_TRUE(Load(design, CardElement("alone", kOneRectangle)));
    ASSERT_EQ(design.CardCount(), 1);
    EXPECT_EQ(design.Cards()[0]->GetCardName(), QStringLiteral("alone"));
    EXPECT_EQ(design.Cards()[0]->Objects().size(), 1u);

    // A lone card element with no objects is refused, and the failed load leaves the design with
    // no cards at all, not even the earlier one.
    EXPECT_FALSE(Load(design, CardElement("empty", "")));
    EXPECT_EQ(design.CardCount(), 0);
}

TEST_F(DesignFormatTest, OtherFilesAreRefusedWithTheirProblem) {
    const struct {
        QByteArray xml;
        // Empty input gives Empty. Non-XML, a wrong root and a lower-case tag give NotADesign. The
        // same unknown root gives NotADesign under a 1.00.00 comment but LaterVersion under
        // 99.00.00. Input cut inside a tag gives Damaged.
        FileFailure expected;
    } refused[] = {
        {"", FileFailure::Empty},
        {"not xml at all", FileFailure::NotADesign},
        {"<?xml version='1.0'?><Sheets><Corvessa/></Sheets>", FileFailure::NotADesign},
        {"<corvessa><NAME>lower case</NAME></corvessa>", FileFailure::NotADesign},
        {"<!--This file was written by Corvessa 1.00.00 build a\n-->"
         "<CorvessaBook/>",
         FileFailure::NotADesign},
        {"<!--This file was written by Corvessa 99.00.00 build a\n-->"
         "<CorvessaBook/>",
         FileFailure::LaterVersion},
        {"<?xml version='1.0'?>\n<!--This file was written by Corvessa 1.00.00 build a\n-->"
         "\n<Corvess",
         FileFailure::Damaged},
        {"<CorvessaSheets><Corvess", FileFailure::Damaged},
        {CardElement("empty", "").chopped(4), FileFailure::Damaged},
    };
    // Checks that the later-version text matches kLaterVersion, which the caller would show.
    EXPECT_EQ(UserMessageText(kMessageLaterVersion).toUtf8(), kLaterVersion);
    for (const auto& [xml, expected] : refused) {
        SCOPED_TRACE(xml.constData());
        COrvikMultiDoc design;
        CStreamClipboard stream(xml);
        CXMLReader reader(stream);
        FileProblem problem;
        // Every refused case returns false and leaves its reason only in problem.kind.
        EXPECT_FALSE(ReadDesign(design, reader, &problem));
        EXPECT_EQ(problem.kind, expected);
        // The caller, who knows the file, says what is wrong.
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(DesignFormatTest, ADesignCutShortKeepsItsWholeCardsAndSaysSo) {
    const QByteArray whole = "<CorvessaSheets>" + CardElement("one", kOneRectangle) +
                             CardElement("two", kOneRectangle) + "</CorvessaSheets>";
    // The closing root tag is 17 bytes and the card's 11, so a cut of 1 or 12 bytes breaks only
    // the root close, while 40 reaches 12 bytes into the second card's rectangle tag. All three
    // still read true with two cards and report Damaged.
    for (const qsizetype cut : {1, 12, 40}) {
        SCOPED_TRACE(cut);
        COrvikMultiDoc design;
        CStreamClipboard stream(whole.chopped(cut));
        CXMLReader reader(stream);
        FileProblem problem;
        EXPECT_TRUE(ReadDesign(design, reader, &problem));
        EXPECT_EQ(problem.kind, FileFailure::Damaged);
        EXPECT_EQ(design.CardCount(), 2);
    }
    COrvikMultiDoc design;
    CStreamClipboard stream(whole);
    CXMLReader reader(stream);
    FileProblem problem;
    EXPECT_TRUE(ReadDesign(design, reader, &problem));
    // The uncut file leaves problem empty, so it tests false.
    EXPECT_FALSE(problem);
}

// One input for ReadCard and whether it should be accepted.
struct FragmentCase {
    QByteArray xml;
    bool accepted;
};

TEST_F(DesignFormatTest, FragmentsFindTheirCardElement) {
    // A card element is found at the top or inside the sheets root, and only the first one's
    // objects are taken, hence one object for "inside". Anything without a complete card element
    // is refused.
    const FragmentCase cases[] = {
        {CardElement("plain", kOneRectangle), true},
        {"<CorvessaSheets><CorvessaThumb/>" + CardElement("inside", kOneRectangle) +
             CardElement("second", kOneRectangle) + "</CorvessaSheets>",
         true},
        {"<CorvessaSheets><Other/></CorvessaSheets>", false},
        {"<Other/>", false},
        // Half a fragment is not offered.
        {"<CorvessaSheets>" + CardElement("cut", kOneRectangle), false},
        {CardElement("cut", kOneRectangle).chopped(3), false},
    };
    for (const FragmentCase& c : cases) {
        // Cleared per case so the count below belongs to this fragment alone.
        messages.clear();
        COrvikMultiDoc design;
        COrvikDoc& card = design.AppendNewCard();
        card.SetCardName(QStringLiteral("kept"));
        CStreamClipboard stream(c.xml);
        CXMLReader reader(stream);
        COrvikDoc::ObjectList objects;
        EXPECT_EQ(ReadCard(card, reader, false, false, objects), c.accepted) << c.xml.constData();
        EXPECT_EQ(objects.size(), c.accepted ? 1u : 0u);
        // Unlike ReadDesign, ReadCard shows its own message on refusal: exactly one per refused
        // fragment, none on success.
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
    // A SHOWS value of 2 yields showDetails false and showDesignRulers true.
    EXPECT_FALSE(card.details.showDetails);
    EXPECT_TRUE(card.details.showDesignRulers);
    EXPECT_EQ(card.details.horizRulerDivisions, 7); // 40 is outside 1..26
    EXPECT_EQ(card.details.vertRulerDivisions, 9);
    // GRID inside DETAILS sets grid spacing and snap, while GRID inside OPTIONS sets showGrid.
    EXPECT_EQ(card.grid.spacing, 25.0);
    EXPECT_FALSE(card.grid.snap);
    EXPECT_EQ(card.options.units, 1);
    EXPECT_TRUE(card.options.showGrid);
    // COLOR_PIN lands in drawing colour 7, and colour 1 keeps 0xFF0000.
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
        // Double hyphens may not appear inside an XML comment, so each address made of runs of
        // hyphens must come out with no "--" at all.
        EXPECT_FALSE(
            DesignComment(QString(), QString::fromLatin1(address)).contains(QStringLiteral("--")))
            << address;
    }
}

} // namespace
