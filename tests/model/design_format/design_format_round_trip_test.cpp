#include "design_format_fixture.h"

#include "base/services/version.h"
#include "render/context/card_renderer.h"

#include <climits>

namespace {

TEST_F(DesignFormatTest, EveryElementKindSurvivesLoadAndSave) {
    QByteArray original = DataFile("all_elements.xml");
    original.replace("@VERSION@", VersionText().toUtf8());
    COrvikMultiDoc design;
    ASSERT_TRUE(Load(design, original));
    ASSERT_EQ(design.CardCount(), 2);
    const QByteArray saved = Save(design);
    EXPECT_EQ(saved.toStdString(), original.toStdString());

    COrvikMultiDoc again;
    ASSERT_TRUE(Load(again, saved));
    EXPECT_EQ(Save(again).toStdString(), saved.toStdString());
    EXPECT_TRUE(messages.empty());
}

// Files the program did not write itself save the same bytes the second
// time as the first: references to resources the file lacks settle on the
// first save.
TEST_F(DesignFormatTest, ForeignFilesSaveTheSameTheSecondTime) {
    const struct {
        const char* what;
        QByteArray xml;
        int cards;
    } cases[] = {
        {"a symbol whose definition is missing",
         "<CorvessaSheets><Corvessa><NAME>a</NAME><SYMBOL id='7' pos='10,10' name=''/>"
         "</Corvessa></CorvessaSheets>",
         1},
        {"a label whose font and style are missing",
         "<CorvessaSheets><Corvessa><NAME>a</NAME>"
         "<LABEL name='' pos='20,20' font='3' style='2'>hi</LABEL></Corvessa></CorvessaSheets>",
         1},
        {"a root without cards", "<CorvessaSheets></CorvessaSheets>", 0},
    };
    for (const auto& [what, xml, cards] : cases) {
        SCOPED_TRACE(what);
        COrvikMultiDoc design;
        ASSERT_TRUE(Load(design, xml));
        EXPECT_EQ(design.CardCount(), cards);
        const QByteArray first = Save(design);
        COrvikMultiDoc again;
        ASSERT_TRUE(Load(again, first));
        EXPECT_EQ(Save(again).toStdString(), first.toStdString());
    }
}


// A card whose objects are `depth` groups, each holding a rectangle and the
// next group.
QByteArray NestedGroups(int depth) {
    QByteArray xml = "<CorvessaSheets><Corvessa><NAME>deep</NAME>";
    for (int level = 0; level < depth; ++level) {
        xml += "<GROUP name=''><RECTANGLE name='' a='0,0' b='10,10' style='0' fill='0'/>";
    }
    for (int level = 0; level < depth; ++level) {
        xml += "</GROUP>";
    }
    return xml + "</Corvessa></CorvessaSheets>";
}

TEST_F(DesignFormatTest, ElementsNestedBeyondTheDepthLimitAreLeftOut) {
    COrvikRegistry settings;
    // The root is depth 1, the card 2, the first group 3 and its rectangle 4.
    struct Case {
        int setting;
        int groups;
        qsizetype rectanglesKept;
    };
    const int least = kLeastElementDepthLimit;
    const int most = kMostElementDepthLimit;
    // 100 000 levels read whole would overflow the stack of every reader;
    // settings out of range (0 and -1 once meant every level) are clamped.
    for (const Case& test : {Case{least, least - 6, least - 6}, Case{least, 100, least - 3},
                             Case{kDefaultMostElementDepth, 100000, kDefaultMostElementDepth - 3},
                             Case{0, 100000, least - 3}, Case{-1, 100000, least - 3},
                             Case{100000, 100000, most - 3}, Case{INT_MAX, 100000, most - 3}}) {
        settings.SetMostElementDepth(test.setting);
        COrvikMultiDoc design;
        ASSERT_TRUE(Load(design, NestedGroups(test.groups))) << test.groups;
        // Copied and drawn too: each walks the groups by recursion.
        COrvikMultiDoc copy;
        ASSERT_TRUE(Load(copy, Save(design)));
        RenderCardPage(*copy.Card(0), 0.1);
        EXPECT_EQ(Save(copy).count("<RECTANGLE"), test.rectanglesKept)
            << test.setting << " " << test.groups;
    }
    settings.Remove(QStringLiteral("MostElementDepth"));
}

} // namespace
