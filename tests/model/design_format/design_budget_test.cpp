#include "design_format_fixture.h"

#include "model/design_format/design_budget.h"
#include "model/document/list_of_meta_files.h"
#include "support/picture_files.h"

namespace {

// The budgets of the tests, set in the private settings store and taken
// out again.
class DesignBudgetTest : public DesignFormatTest {
protected:
    void SetUp() override {
        DesignFormatTest::SetUp();
        COrvikRegistry settings;
        settings.SetMostDesignObjects(1000);
        settings.SetMostTextLength(1000);
        settings.SetMostDesignMegapixels(1);
    }
    void TearDown() override {
        COrvikRegistry settings;
        for (const char* name : {"MostDesignObjects", "MostTextLength", "MostDesignMegapixels"}) {
            settings.Remove(QLatin1String(name));
        }
    }

    static bool Read(COrvikMultiDoc& design, const QByteArray& xml, FileProblem& problem,
                     Budgets budgets = Budgets::Kept) {
        CStreamClipboard stream(xml);
        CXMLReader reader(stream);
        return ReadDesign(design, reader, &problem, budgets);
    }
};

QByteArray Rectangles(int count) {
    QByteArray objects;
    for (int i = 0; i < count; ++i) {
        objects += "<RECTANGLE name='' a='1,1' b='2,2' style='0' fill='0'/>";
    }
    return objects;
}

QByteArray Text(const QString& text) {
    return "<TEXT name='' fontresource='-1' pos='1,1' direction='3' font='0' cmyk='FF000000' "
           "space='0'>" +
           text.toUtf8() + "</TEXT>";
}

// A card showing one picture.
QByteArray PictureCard(const QByteArray& png) {
    return "<Corvessa><IMAGE id='5' type='PNG'><BASE64 size='" + QByteArray::number(png.size()) +
           "'>" + png.toBase64() + "</BASE64></IMAGE><METAFILE name='' a='1,1' b='9,9' id='5'/>" +
           "</Corvessa>";
}

QByteArray Design(const QList<QByteArray>& cards) {
    QByteArray xml = "<CorvessaSheets>";
    for (const QByteArray& card : cards) {
        xml += card;
    }
    return xml + "</CorvessaSheets>";
}

QByteArray Card(const QByteArray& objects) {
    return "<Corvessa>" + objects + "</Corvessa>";
}

struct BudgetCase {
    const char* what;
    QByteArray xml;
    FileFailure refusal; // None: the design is read
};

// Each budget counts the design as a whole: over all its cards, inside
// groups, in characters rather than bytes, and each picture once however
// many cards show it. A design past one is not read at all.
TEST_F(DesignBudgetTest, DesignPastABudgetIsNotReadAtAll) {
    const QByteArray red = MakePng(1000, 600, PngKind::Rgb, Qt::red);
    const QByteArray blue = MakePng(1000, 600, PngKind::Rgb, Qt::blue);
    const QString chinese = QString(1000, QChar(0x540D));
    const std::vector<BudgetCase> cases = {
        {"objects at the budget", Design({Card(Rectangles(600)), Card(Rectangles(400))}),
         FileFailure::None},
        {"objects over the budget on two cards",
         Design({Card(Rectangles(600)), Card(Rectangles(401))}), FileFailure::TooManyObjects},
        {"objects over the budget in a group",
         Design({Card(Rectangles(10) + "<GROUP name=''>" + Rectangles(990) + "</GROUP>")}),
         FileFailure::TooManyObjects},
        {"a single card over the budget", Card(Rectangles(1001)), FileFailure::TooManyObjects},
        {"a text of the budget's characters", Design({Card(Text(chinese))}), FileFailure::None},
        {"a text one character longer", Design({Card(Text(chinese + QLatin1Char('x')))}),
         FileFailure::TextTooLong},
        {"a long name",
         Design({Card("<RECTANGLE name='" + QByteArray(1001, 'n') +
                      "' a='1,1' b='2,2' style='0' fill='0'/>")}),
         FileFailure::TextTooLong},
        {"one picture on three cards",
         Design({PictureCard(red), PictureCard(red), PictureCard(red)}), FileFailure::None},
        {"two pictures past the pixels", Design({PictureCard(red), PictureCard(blue)}),
         FileFailure::TooManyPixels},
    };
    for (const BudgetCase& test : cases) {
        SCOPED_TRACE(test.what);
        COrvikMultiDoc design;
        FileProblem problem;
        const bool read = Read(design, test.xml, problem);
        EXPECT_EQ(problem.kind, test.refusal);
        EXPECT_EQ(read, test.refusal == FileFailure::None);
        if (test.refusal != FileFailure::None) {
            EXPECT_EQ(design.CardCount(), 0);
        }
        EXPECT_TRUE(messages.empty());
    }
}

// With the budgets lifted a design past them is read whole; counted in
// memory, as a batch builds one, its objects (the group and its members)
// pass the budget as they do in the file.
TEST_F(DesignBudgetTest, LiftedBudgetsReadTheWholeDesign) {
    const QByteArray xml =
        Design({Card(Rectangles(10) + "<GROUP name=''>" + Rectangles(990) + "</GROUP>"),
                PictureCard(MakePng(1000, 600, PngKind::Rgb, Qt::red)),
                PictureCard(MakePng(1000, 600, PngKind::Rgb, Qt::blue))});
    COrvikMultiDoc design;
    FileProblem problem;
    ASSERT_TRUE(Read(design, xml, problem, Budgets::Lifted));
    EXPECT_FALSE(problem);
    ASSERT_EQ(design.CardCount(), 3);
    EXPECT_EQ(design.Cards()[0]->Objects().size(), 11u);
    EXPECT_EQ(DesignBudget().CheckObjects(design).kind, FileFailure::TooManyObjects);
    EXPECT_FALSE(DesignBudget(Budgets::Lifted).CheckObjects(design));
    design.Cards()[0]->TakeAllWithoutRecord();
    EXPECT_FALSE(DesignBudget().CheckObjects(design));
}

// Cards showing one picture share its image, so it is decoded once.
TEST_F(DesignBudgetTest, OnePictureOnManyCardsIsOneImage) {
    const QByteArray red = MakePng(1000, 600, PngKind::Rgb, Qt::red);
    COrvikMultiDoc design;
    FileProblem problem;
    ASSERT_TRUE(Read(design, Design({PictureCard(red), PictureCard(red)}), problem));
    const auto image = [&](int card) {
        const ListOfMetaFiles& pictures = design.Cards()[card]->options.metaFiles;
        return pictures.Get(pictures.FindLoadId(5)).image;
    };
    ASSERT_NE(image(0), nullptr);
    EXPECT_EQ(image(0), image(1));
    EXPECT_EQ(image(0)->PixelSize(), QSize(1000, 600));
}

// A card read into another (import, templates) keeps the budgets of
// objects and texts, and says which it passes.
TEST_F(DesignBudgetTest, CardPastABudgetIsNotRead) {
    for (const QByteArray& xml : {Card(Rectangles(1001)), Card(Text(QString(1001, QChar('x'))))}) {
        messages.clear();
        COrvikMultiDoc design;
        COrvikDoc& card = design.AppendCard(design.MakeCard());
        CStreamClipboard stream(xml);
        CXMLReader reader(stream);
        COrvikDoc::ObjectList objects;
        EXPECT_FALSE(ReadCard(card, reader, true, false, objects));
        EXPECT_TRUE(objects.empty());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages.front().first.contains(QStringLiteral("没有读取")));
    }
}

// A tree read again, as a batch reads its template for every record, keeps
// the verdict of its budgets while they stay, and is measured again against
// changed ones.
TEST_F(DesignBudgetTest, ATreeReadAgainIsJudgedByTheBudgetsInForce) {
    const auto parsed = std::make_shared<const ParsedXml>(Card(Rectangles(1500)));
    const auto readCard = [&parsed] {
        COrvikMultiDoc design;
        COrvikDoc& card = design.AppendCard(design.MakeCard());
        CXMLReader reader(parsed);
        COrvikDoc::ObjectList objects;
        ReadCard(card, reader, true, false, objects);
        return objects.size();
    };
    COrvikRegistry settings;
    struct Step {
        int mostObjects;
        FileFailure verdict;
    };
    for (const Step& step : {Step{2000, FileFailure::None}, Step{2000, FileFailure::None},
                             Step{1000, FileFailure::TooManyObjects},
                             Step{1000, FileFailure::TooManyObjects},
                             Step{2000, FileFailure::None}}) {
        settings.SetMostDesignObjects(step.mostObjects);
        EXPECT_EQ(DesignBudget().CheckObjectsAndTexts(*parsed).kind, step.verdict)
            << step.mostObjects;
        EXPECT_EQ(readCard(), step.verdict == FileFailure::None ? 1500u : 0u) << step.mostObjects;
    }
}

} // namespace
