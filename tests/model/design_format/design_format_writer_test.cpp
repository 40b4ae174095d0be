/*
 * Tests the writing side of the design format: WriteDesign collects print warnings and reports a
 * write error, WriteCard filters what it writes by detail level, object choice and text form, and
 * Load moves the objects of a converted drawing to the corner. ProbeObject always reports one
 * print warning and, when asked, writes a malformed element. AddRectangle and WrittenCard build
 * cards and capture one card's written bytes. The messages shown go into the fixture's `messages`
 * list, which the first test clears between its two writes.
 */
#include "design_format_fixture.h"

#include "model/document/kind_codes.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"

namespace {

// An object with a print problem, or one whose element is malformed.
class ProbeObject : public CDrawingObject {
public:
    ProbeObject(COrvikDoc* card, bool failsCheck) : CDrawingObject(card), faulty(failsCheck) {}
    // Reports exactly one problem and appends one fixed warning line, so the whole warning message
    // the test expects can be spelled out in advance.
    int CheckPrintQuality(QString& warnings) const override {
        warnings += QStringLiteral("图片分辨率太低\n");
        return 1;
    }
    // When faulty, the element gets an attribute after its text content; the second write relies
    // on this to make WriteDesign return false.
    void WriteElement(CXMLWriter& writer, TextForm) const override {
        writer.OpenElement("PROBE");
        if (faulty) {
            writer.WriteText(QStringLiteral("x"));
            writer.WriteAttribute("late", 1);
        }
        writer.CloseElement();
    }
    bool faulty;
};

// Adds a finished 50 by 50 square from (x, 10) to (x + 50, 60); kind lets the same class stand for
// an ellipse. The reference points at the object the card now owns.
CDrawSquare& AddRectangle(COrvikDoc& card, double x, ObjectKind kind = kKindRectangle) {
    auto square = std::make_unique<CDrawSquare>(&card, kind);
    square->SetCornerA(DesignPoint{x, 10});
    square->SetCornerB(DesignPoint{x + 50, 60});
    square->SetAwaitingFirstPoint(false);
    return static_cast<CDrawSquare&>(*card.Add(std::move(square)));
}

QByteArray WrittenCard(COrvikDoc& card, CardDetail detail, ObjectChoice choice, TextForm texts) {
    CStreamClipboard stream;
    CXMLWriter writer(stream);
    // Clears the used marks first, so font and style marks left by an earlier call do not carry
    // into this write's lists.
    card.options.ClearAllUsed();
    WriteCard(card, writer, detail, choice, texts);
    return stream.Content();
}

TEST_F(DesignFormatTest, PrintWarningsComeFirstAndWriteErrorsAreReported) {
    COrvikMultiDoc design;
    COrvikDoc& card = design.AppendNewCard();
    card.SetCardName(QStringLiteral("正面"));
    card.Add(std::make_unique<ProbeObject>(&card, false));
    CStreamClipboard stream;
    {
        CXMLWriter writer(stream);
        // With PrintCheck::Warn the warnings are gathered before writing and shown as one message:
        // a heading line, the card name on its own line, then the probe's warning line.
        EXPECT_TRUE(WriteDesign(design, writer, TextForm::Text, PrintCheck::Warn));
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, QStringLiteral("警告:\n正面\n图片分辨率太低\n"));

    messages.clear();
    // The second probe is faulty, and PrintCheck::Skip keeps the warning message out, so the
    // single message left is the error.
    card.Add(std::make_unique<ProbeObject>(&card, true));
    CStreamClipboard broken;
    {
        CXMLWriter writer(broken);
        EXPECT_FALSE(WriteDesign(design, writer, TextForm::Text, PrintCheck::Skip));
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].second, MessageIcon::Error);
    // What was written before the error stays.
    EXPECT_TRUE(broken.Content().contains("<PROBE/>"));
}

// The card holds a text, a rectangle and an ellipse, and only the ellipse is selected.
TEST_F(DesignFormatTest, CardWritesFollowTheirFilters) {
    COrvikMultiDoc design;
    COrvikDoc& card = design.AppendNewCard();
    auto text = std::make_unique<CDrawText>(&card);
    text->text = QStringLiteral("字");
    text->SetAwaitingFirstPoint(false);
    card.Add(std::move(text));
    AddRectangle(card, 0);
    CDrawSquare& chosen = AddRectangle(card, 100, kKindEllipse);
    card.Select(&chosen);

    const QByteArray all = WrittenCard(card, CardDetail::Full, ObjectChoice::All, TextForm::Text);
    EXPECT_TRUE(all.contains("<FONT id='0'>"));
    EXPECT_TRUE(all.contains("<TEXT "));
    EXPECT_TRUE(all.contains("<OPTIONS>"));
    EXPECT_EQ(all.count("<RECTANGLE "), 1);

    // Only the selection; the resources of every object are still marked.
    const QByteArray selected =
        WrittenCard(card, CardDetail::Full, ObjectChoice::SelectionOnly, TextForm::Text);
    // SelectionOnly drops the text and the rectangle, yet font 0 is still listed because resources
    // are marked from every object and not only from the written ones.
    EXPECT_FALSE(selected.contains("<TEXT "));
    EXPECT_FALSE(selected.contains("<RECTANGLE "));
    EXPECT_TRUE(selected.contains("<ELLIPSE "));
    EXPECT_TRUE(selected.contains("<FONT id='0'>"));

    // As outlines: no font lists, the text leaves its record.
    const QByteArray outlines =
        WrittenCard(card, CardDetail::Full, ObjectChoice::All, TextForm::Outlines);
    // In outline form no font list is written, and the text is written as a TEXTINFO record in
    // place of a TEXT record.
    EXPECT_FALSE(outlines.contains("<FONT"));
    EXPECT_FALSE(outlines.contains("<TEXT "));
    EXPECT_TRUE(outlines.contains("<TEXTINFO "));

    // Without details: no name, details or options.
    const QByteArray bare =
        WrittenCard(card, CardDetail::ObjectsOnly, ObjectChoice::All, TextForm::Text);
    // ObjectsOnly leaves out the name, details and options, while the style list is still written.
    EXPECT_FALSE(bare.contains("<NAME>"));
    EXPECT_FALSE(bare.contains("<DETAILS>"));
    EXPECT_FALSE(bare.contains("<OPTIONS>"));
    EXPECT_TRUE(bare.contains("<STYLE id="));
}

// A path to load from and the smallest left edge expected after loading.
struct ConvertedCase {
    const char* path;
    double left;
};

// The normalised boxes are (10,20)-(30,40) and (20,8)-(40,30). For the plain .dsn path the test
// expects a left edge of 50 and a top of 40 after loading; for the paths ending in "~.dsn" after a
// CDR or ai name (upper or lower case), the objects are shifted so that their smallest corner
// lands on 0,0.
TEST_F(DesignFormatTest, ConvertedDrawingsMoveToTheCorner) {
    const QByteArray xml = "<Corvessa><RECTANGLE a='10,20' b='30,40'/>"
                           "<RECTANGLE a='40,8' b='20,30'/></Corvessa>";
    const ConvertedCase cases[] = {
        {"/tmp/logo.CDR~.dsn", 0.0},
        {"/tmp/logo.ai~.dsn", 0.0},
        {"/tmp/logo.dsn", 50.0},
    };
    for (const ConvertedCase& c : cases) {
        COrvikMultiDoc design;
        design.filePath = QString::fromLatin1(c.path);
        ASSERT_TRUE(Load(design, xml));
        const COrvikDoc& card = *design.Cards()[0];
        // Starts far above any coordinate, so the first object always sets both minima.
        double left = 1e9;
        double top = 1e9;
        for (const auto& object : card.Objects()) {
            const DesignRect box = object->Box().Normalised();
            left = std::min(left, box.x1);
            top = std::min(top, box.y1);
        }
        EXPECT_EQ(left, c.left) << c.path;
        // Top is 0 only in the converted cases and 40 for the plain design.
        EXPECT_EQ(top, c.left == 0.0 ? 0.0 : 40.0) << c.path;
    }
}

} // namespace
