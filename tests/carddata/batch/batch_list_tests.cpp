/*
 * Exercises the batch build, which reads a CSV information file and adds one card per record to a
 * design. Each card is built from a template found by name, from the design's template path, or
 * from the active card. A list's first line holds the keys and its second line the prefixes put
 * before values; the remaining lines are records, and the finished cards are ordered by box count.
 * The fixture runs BatchFromList against a template folder holding gold.dst. The tests check the
 * report, card order, field text, undo state, repaints, and the errors raised before the design
 * changes.
 */
#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "base/streams/file_exception.h"
#include "carddata/batch/batch_error.h"
#include "carddata/batch/batch_list.h"
#include "carddata/batch/csv_file.h"
#include "carddata/card_fixture.h"
#include "model/document/view_hints.h"
#include "objects/import/design_import.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The unpacking cap of the settings store, for one test.
class CappedTemplates {
public:
    // Sets the registry's cap on uncompressed size for one test. The destructor restores
    // kDefaultMaxUncompressedSize, not whatever value was there before, and copying is deleted so
    // that reset runs only once.
    explicit CappedTemplates(std::int64_t cap) { COrvikRegistry().SetMaxUncompressedSize(cap); }
    ~CappedTemplates() { COrvikRegistry().SetMaxUncompressedSize(kDefaultMaxUncompressedSize); }
    CappedTemplates(const CappedTemplates&) = delete;
    CappedTemplates& operator=(const CappedTemplates&) = delete;
};

// A design with one earlier card whose box count reads 0, a template folder
// with gold.dst, and information files written in UTF-8.
class BatchListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("template")));
        // Each pair names an object of gold.dst and its text; _tmpl's GOLD lets a test tell which
        // template a card was built from.
        WriteTemplate(TemplateFolder() + QStringLiteral("gold.dst"),
                      {{QStringLiteral("_tmpl"), QStringLiteral("GOLD")},
                       {QStringLiteral("姓名"), QStringLiteral("name")},
                       {QStringLiteral("电话"), QStringLiteral("tel")}});
        COrvikDoc& earlier = design.AppendNewCard();
        earlier.details.docNumber = QStringLiteral("none");
        earlier.SetCardName(QStringLiteral("earlier"));
    }

    QString TemplateFolder() const { return folder.path() + QStringLiteral("/template/"); }
    QString List(const char* content) {
        return WriteTestFile(folder.filePath(QStringLiteral("list.csv")), QByteArray(content));
    }
    BatchReport Run(const QString& list, std::function<bool(int, int)> progress = {}) {
        // BatchFromList gets the template folder with its trailing slash, so a resolved path is
        // that string plus the file name, as several tests compare.
        return BatchFromList(design, list, {TemplateFolder(), std::move(progress)});
    }
    QStringList CardNames() {
        QStringList names;
        for (int i = 0; i < design.CardCount(); ++i) {
            names << design.CardName(i);
        }
        return names;
    }

    QTemporaryDir folder;
    COrvikMultiDoc design;
};

TEST_F(BatchListTest, CardsComeOutByBoxCountAfterTheEarlierCards) {
    // The prefix line puts "电话:" before each phone value, so record 乙,2 yields 电话:2. Box counts
    // 3,1,2 order the new cards as 乙, 丙, 甲 after earlier, whose box count reads 0; each count is
    // kept as the card's docNumber.
    const BatchReport report = Run(List("姓名,电话,盒数,模板\n"
                                        ",电话:,,\n"
                                        "甲,1,3,gold\n"
                                        "乙,2,1,gold\n"
                                        "丙,3,2,gold\n"));
    EXPECT_TRUE(report.ran);
    EXPECT_EQ(report.cardsAdded, 3);
    EXPECT_TRUE(report.unbuilt.empty());
    EXPECT_EQ(CardNames(), (QStringList{QStringLiteral("earlier"), QStringLiteral("乙"),
                                        QStringLiteral("丙"), QStringLiteral("甲")}));
    const COrvikDoc& second = *design.Card(1);
    EXPECT_EQ(second.details.docNumber, QStringLiteral("1"));
    EXPECT_EQ(FieldText(second, QStringLiteral("姓名")), QStringLiteral("乙"));
    EXPECT_EQ(FieldText(second, QStringLiteral("电话")), QStringLiteral("电话:2"));
    EXPECT_EQ(FieldText(second, QStringLiteral("_tmpl")), QStringLiteral("GOLD"));
    EXPECT_EQ(second.CardTemplatePath, TemplateFolder() + QStringLiteral("gold.dst"));
    EXPECT_TRUE(design.IsModified());
    // The last card built stays the active one.
    EXPECT_EQ(design.ActiveCard()->GetCardName(), QStringLiteral("丙"));
}

TEST_F(BatchListTest, EveryCardGetsItsOwnObjectsAndResources) {
    Run(List("姓名,模板\n,\n甲,gold\n乙,gold\n"));
    ASSERT_EQ(design.CardCount(), 3);
    const COrvikDoc& first = *design.Card(1);
    const COrvikDoc& second = *design.Card(2);
    ASSERT_EQ(first.Objects().size(), second.Objects().size());
    for (std::size_t i = 0; i < first.Objects().size(); ++i) {
        // Each card must own its own object instances, and each object's Document must point back
        // to that card.
        EXPECT_NE(first.Objects()[i].get(), second.Objects()[i].get());
        EXPECT_EQ(first.Objects()[i]->Document(), &first);
        EXPECT_EQ(second.Objects()[i]->Document(), &second);
    }
    // Each record's card goes in after the first card, so 乙 comes before 甲.
    EXPECT_EQ(FieldText(first, QStringLiteral("姓名")), QStringLiteral("乙"));
    EXPECT_EQ(FieldText(second, QStringLiteral("姓名")), QStringLiteral("甲"));
    // A field that no column fills comes out empty.
    EXPECT_TRUE(FieldText(second, QStringLiteral("电话")).isEmpty());
}

TEST_F(BatchListTest, ABuiltCardHasNothingToUndo) {
    Run(List("姓名,模板\n,\n甲,gold\n"));
    COrvikDoc& card = *design.Card(1);
    const QStringList built = ObjectNames(card);
    // A card built by the batch starts with no undo levels, so StepBack leaves its objects exactly
    // as built.
    EXPECT_EQ(card.UndoLevelCount(), 0);
    card.StepBack();
    EXPECT_EQ(ObjectNames(card), built);
    // Later edits of the card are recorded as usual.
    card.StartUndoLevel();
    AddRectangle(card, QStringLiteral("added"));
    card.StepBack();
    EXPECT_EQ(ObjectNames(card), built);
}

TEST_F(BatchListTest, ARecordWithoutTemplateUsesTheDesignsTemplatePath) {
    const QString silver = folder.filePath(QStringLiteral("silver.dst"));
    WriteTemplate(silver, {{QStringLiteral("_tmpl"), QStringLiteral("SILVER")},
                           {QStringLiteral("姓名"), QString()}});
    // With no 模板 column, every record is built from design.TemplatePath, and each card records
    // that path as its CardTemplatePath.
    design.TemplatePath = silver;
    const BatchReport report = Run(List("姓名,盒数\n,\n甲,2\n乙,1\n"));
    EXPECT_EQ(report.cardsAdded, 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(FieldText(*design.Card(i), QStringLiteral("_tmpl")), QStringLiteral("SILVER"));
        EXPECT_EQ(design.Card(i)->CardTemplatePath, silver);
    }
}

// Box counts that sort before and after an empty card's 0.
constexpr const char* kCountsAroundZero = "姓名,盒数,模板\n,,\n丙,2,gold\n甲,-1,gold\n乙,0,gold\n";

TEST_F(BatchListTest, TheEmptyCardOfANewDesignMakesWayForTheBatch) {
    // NewDocument leaves one untouched card. After the batch only the three built cards remain, in
    // box-count order -1, 0, 2, so that empty card is removed rather than sorted in with them.
    design.NewDocument();
    // The card tabs give the first card its name.
    ASSERT_EQ(design.CardName(0), QStringLiteral("名片 1"));
    const BatchReport report = Run(List(kCountsAroundZero));
    EXPECT_EQ(report.cardsAdded, 3);
    EXPECT_EQ(CardNames(),
              (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
    for (int i = 0; i < design.CardCount(); ++i) {
        EXPECT_FALSE(design.Card(i)->Objects().empty()) << i;
    }
    EXPECT_TRUE(design.IsModified());
}

TEST_F(BatchListTest, AnEmptyFirstCardThatWasTouchedStaysFirst) {
    struct Touch {
        const char* name;
        std::function<void(COrvikMultiDoc&)> touch;
    };
    const Touch touches[] = {
        {"named", [](COrvikMultiDoc& d) { d.Card(0)->SetCardName(QStringLiteral("封面")); }},
        {"box count", [](COrvikMultiDoc& d) { d.Card(0)->details.docNumber = QStringLiteral("5"); }},
        {"modified", [](COrvikMultiDoc& d) { d.SetModified(true); }},
        {"saved", [](COrvikMultiDoc& d) { d.filePath = QStringLiteral("/tmp/x.dsn"); }},
    };
    // For each touch, the same card object stays at index 0 and the three new cards follow it.
    // This holds even for 甲 with box count -1, and in the box count case where the first card's 5
    // exceeds every new count.
    for (const Touch& entry : touches) {
        SCOPED_TRACE(entry.name);
        // Resets the design before each touch so one entry's change does not carry into the next.
        design.NewDocument();
        entry.touch(design);
        const int before = design.CardCount();
        const COrvikDoc* first = design.Card(0);
        const BatchReport report = Run(List(kCountsAroundZero));
        EXPECT_EQ(report.cardsAdded, 3);
        ASSERT_EQ(design.CardCount(), before + 3);
        EXPECT_EQ(design.Card(0), first);
        QStringList built;
        for (int i = before; i < design.CardCount(); ++i) {
            built << design.CardName(i);
        }
        EXPECT_EQ(built,
                  (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
    }
}

TEST_F(BatchListTest, AnEmptyDesignCardIsKeptWhenTheBatchBuildsNothing) {
    design.NewDocument();
    // Nothing names a template and the new design's card is empty, so no card is built and that
    // card is kept.
    const BatchReport report = Run(List("姓名,盒数\n,\n甲,1\n"));
    EXPECT_EQ(report.cardsAdded, 0);
    EXPECT_EQ(design.CardCount(), 1);
}

TEST_F(BatchListTest, AnUnreadableTemplateAddsAnEmptyCardAndIsReported) {
    const BatchReport report = Run(List("姓名,模板,盒数\n,,\n"
                                        "甲,gold,1\n"
                                        "乙,missing,1\n"
                                        "丙,,1\n"
                                        "丁,gold,1\n"));
    // 丙 names no template and the design has none: skipped, not reported.
    EXPECT_EQ(report.cardsAdded, 3);
    ASSERT_EQ(report.unbuilt.size(), 1U);
    // Lines are counted from the key line as 1 and the prefix line as 2, so 乙 on the fourth line
    // is reported as 4. Its name resolves into the template folder because no missing.dst lies
    // beside the list.
    EXPECT_EQ(report.unbuilt[0].line, 4);
    EXPECT_EQ(report.unbuilt[0].templatePath, TemplateFolder() + QStringLiteral("missing.dst"));
    EXPECT_FALSE(report.unbuilt[0].reason.isEmpty());
    // The design holds earlier plus three added cards: 甲, the empty card for 乙, and 丁.
    ASSERT_EQ(design.CardCount(), 4);
    int empty = 0;
    for (int i = 0; i < design.CardCount(); ++i) {
        empty += design.Card(i)->Objects().empty() && design.Card(i)->CardTemplatePath.isEmpty();
    }
    EXPECT_EQ(empty, 2) << "the earlier card and the unbuilt record's card";
    const QString told = UnbuiltRecordsText(report.unbuilt);
    // The text for the user names the record's line as 第 4 行 together with the path that was
    // tried.
    EXPECT_TRUE(told.contains(QStringLiteral("第 4 行")));
    EXPECT_TRUE(told.contains(report.unbuilt[0].templatePath));
}

TEST_F(BatchListTest, CancellingKeepsTheCardsBuiltAndOrdersThem) {
    std::vector<std::pair<int, int>> steps;
    const BatchReport report =
        Run(List("姓名,盒数,模板\n,,\n甲,3,gold\n乙,1,gold\n丙,2,gold\n"),
            [&steps](int done, int total) {
                steps.emplace_back(done, total);
                return done < 2;
            });
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(report.cardsAdded, 2);
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
    EXPECT_EQ(CardNames(), (QStringList{QStringLiteral("earlier"), QStringLiteral("乙"),
                                        QStringLiteral("甲")}));
}

// The cards being built are not on screen: the design's views hear no
// repaint from them, yet stay reachable at every step (when the window
// takes its events), and repaint once when the batch shows its last card.
TEST_F(BatchListTest, TheViewsRepaintOnlyWhatIsShown) {
    int repaints = 0;
    // Counts only the three repaint hints, so other hints the batch sends leave the totals alone.
    design.SetViewHintHandler([&repaints](int hint, const doc_invalidrect*) {
        if (hint == kHintRepaintAll || hint == kHintRepaintAreaErase ||
            hint == kHintRepaintAreaNoErase) {
            ++repaints;
        }
    });
    std::vector<int> repaintsAtSteps;
    const BatchReport report =
        Run(List("姓名,模板\n,\n甲,gold\n乙,gold\n丙,gold\n"), [&](int, int) {
            repaintsAtSteps.push_back(repaints);
            design.UpdateAllViews(kHintRepaintAll, nullptr);
            return true;
        });
    EXPECT_EQ(report.cardsAdded, 3);
    // Four calls for three cards: each sees only the repaints the callback itself requested, so
    // building adds none between steps. The final 5 is those 4 plus one from the batch at the end.
    EXPECT_EQ(repaintsAtSteps, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(repaints, 5);
}

TEST_F(BatchListTest, ANameInTheListIsFoundBesideTheListBeforeTheFolder) {
    // A gold.dst beside list.csv, marked NEAR, is chosen over the one in the template folder.
    WriteTemplate(folder.filePath(QStringLiteral("gold.dst")),
                  {{QStringLiteral("_tmpl"), QStringLiteral("NEAR")},
                   {QStringLiteral("姓名"), QString()}});
    const BatchReport report = Run(List("姓名,模板\n,\n甲,gold\n"));
    ASSERT_EQ(report.cardsAdded, 1);
    EXPECT_TRUE(report.unbuilt.empty());
    EXPECT_EQ(FieldText(*design.Card(1), QStringLiteral("_tmpl")), QStringLiteral("NEAR"));
    EXPECT_EQ(design.Card(1)->CardTemplatePath, folder.filePath(QStringLiteral("gold.dst")));
}

TEST_F(BatchListTest, AListWithoutTemplatesBuildsFromTheActiveCard) {
    COrvikDoc& current = *design.Card(0);
    // Gives card 0 a _tmpl rectangle and a 姓名 text, so it can serve as the source when the list
    // names no template.
    AddRectangle(current, QStringLiteral("_tmpl"));
    AddText(current, QStringLiteral("姓名"), QStringLiteral("样例"));
    current.CardTemplatePath = QStringLiteral("/t/blue.dst");
    // The path of a design the list is not a template of.
    design.TemplatePath = folder.filePath(QStringLiteral("x.dsn"));
    const BatchReport report = Run(List("姓名,盒数\n,\n甲,2\n乙,1\n"));
    EXPECT_EQ(report.cardsAdded, 2);
    EXPECT_TRUE(report.unbuilt.empty());
    EXPECT_TRUE(report.whyNoCard.isEmpty());
    EXPECT_EQ(CardNames(), (QStringList{QStringLiteral("earlier"), QStringLiteral("乙"),
                                        QStringLiteral("甲")}));
    for (int i = 1; i <= 2; ++i) {
        // Each built card copies the source card's two objects with 姓名 set to the record's value,
        // which is also the card's name, and takes over the source's CardTemplatePath.
        EXPECT_EQ(ObjectNames(*design.Card(i)),
                  (QStringList{QStringLiteral("_tmpl"),
                               QStringLiteral("姓名=") + design.CardName(i)}));
        EXPECT_EQ(design.Card(i)->CardTemplatePath, QStringLiteral("/t/blue.dst"));
    }
    // The card the list was made from keeps its own text.
    EXPECT_EQ(FieldText(*design.Card(0), QStringLiteral("姓名")), QStringLiteral("样例"));
}

TEST_F(BatchListTest, ABatchThatMakesNoCardSaysWhy) {
    // The fixture's earlier card has no objects and the design has no template path, so the first
    // list has nothing to build from; the second has keys and prefixes but no record. Either way
    // the batch runs but leaves the design unmodified.
    const struct {
        const char* what;
        const char* list;
        QString why;
    } cases[] = {
        {"no template anywhere", "姓名,盒数\n,\n甲,2\n", BatchWithoutTemplateMessage()},
        {"no record", "姓名,模板\n,\n", BatchWithoutRecordsMessage()},
    };
    for (const auto& [what, list, why] : cases) {
        SCOPED_TRACE(what);
        const BatchReport report = Run(List(list));
        EXPECT_TRUE(report.ran);
        EXPECT_EQ(report.cardsAdded, 0);
        EXPECT_EQ(report.whyNoCard, why);
        EXPECT_EQ(design.CardCount(), 1);
        EXPECT_FALSE(design.IsModified());
    }
}

TEST_F(BatchListTest, OneTemplateUnderManySpellingsIsReadOnceWithinTheCap) {
    QString problem;
    const QString gold = TemplateFolder() + QStringLiteral("gold.dst");
    // The cap is set to one and a half times the size of gold.dst's content, e.g. 1000 bytes gives
    // 1500, so reading a second copy would pass it.
    const qsizetype size = ReadDesignContent(gold, &problem).size();
    ASSERT_GT(size, 0);
    ASSERT_TRUE(QFile::link(gold, folder.filePath(QStringLiteral("link.dst"))));
    // Five spellings of one file: the plain path, paths through ./ and ../template//, a symbolic
    // link, and the bare name resolved into the folder. All 40 records build, so the file counts
    // against the cap only once.
    const QString spellings[] = {
        gold,
        TemplateFolder() + QStringLiteral("./gold.dst"),
        TemplateFolder() + QStringLiteral("../template//gold.dst"),
        folder.filePath(QStringLiteral("link.dst")),
        QStringLiteral("gold"),
    };
    QByteArray list = "姓名,模板\n,\n";
    for (int round = 0; round < 8; ++round) {
        for (const QString& spelling : spellings) {
            list += "甲," + spelling.toUtf8() + "\n";
        }
    }
    const CappedTemplates cap(size + size / 2);
    const BatchReport report = Run(List(list.constData()));
    EXPECT_EQ(report.cardsAdded, 40);
    EXPECT_TRUE(report.unbuilt.empty());
}

TEST_F(BatchListTest, TemplatesPastTheCapTogetherStopTheBatchBeforeAnyCard) {
    QString problem;
    const QString gold = TemplateFolder() + QStringLiteral("gold.dst");
    const qsizetype size = ReadDesignContent(gold, &problem).size();
    // silver.dst is a separate copy of the same size, so gold and silver together need twice the
    // size against a cap of one and a half. The BatchError comes before any card is built, leaving
    // only earlier and an unmodified design.
    ASSERT_TRUE(QFile::copy(gold, TemplateFolder() + QStringLiteral("silver.dst")));
    const CappedTemplates cap(size + size / 2);
    try {
        Run(List("姓名,模板\n,\n甲,gold\n乙,silver\n丙,gold\n"));
        ADD_FAILURE() << "no error";
    } catch (const BatchError& failure) {
        EXPECT_EQ(failure.Message(), BatchTemplatesTooLargeMessage(size + size / 2));
    }
    EXPECT_EQ(CardNames(), QStringList{QStringLiteral("earlier")});
    EXPECT_FALSE(design.IsModified());
}

TEST_F(BatchListTest, AListPastALimitChangesNothing) {
    QByteArray wide = "姓名";
    for (int column = 1; column <= CCSVFile::kMaxColumns; ++column) {
        wide += ",c" + QByteArray::number(column);
    }
    const QByteArray longLine(CStdioFileEx::kMaxLineBytes, 'x');
    QByteArray manyRecords = "姓名,模板\n,\n";
    // Runs kMostBatchRecords + 1 times, one record past the limit. In every case a BatchError is
    // thrown while the design is still unchanged.
    for (int record = 0; record <= kMostBatchRecords; ++record) {
        manyRecords += "甲,gold\n";
    }
    const struct {
        const char* what;
        QByteArray list;
        QString message;
    } cases[] = {
        {"too many columns in a record", "姓名,模板\n,\n甲,gold\n" + wide + "\n",
         InfoFileTooManyColumnsMessage(4, CCSVFile::kMaxColumns)},
        {"too many keys", wide + "\n,\n甲\n",
         InfoFileTooManyColumnsMessage(1, CCSVFile::kMaxColumns)},
        {"a line too long", "姓名,模板\n,\n甲,gold\n乙," + longLine + "\n",
         InfoFileLineTooLongMessage(4, CStdioFileEx::kMaxLineBytes)},
        {"one record too many", manyRecords, BatchTooManyRecordsMessage(kMostBatchRecords)},
    };
    for (const auto& [what, list, message] : cases) {
        SCOPED_TRACE(what);
        try {
            Run(List(list.constData()));
            ADD_FAILURE() << "no error";
        } catch (const BatchError& failure) {
            EXPECT_EQ(failure.Message(), message);
        }
        EXPECT_EQ(CardNames(), QStringList{QStringLiteral("earlier")});
        EXPECT_FALSE(design.IsModified());
    }
}

TEST_F(BatchListTest, AFileWithoutKeysAndPrefixesChangesNothing) {
    // A run needs both a key line and a prefix line. Keys alone or an empty file leave ran false,
    // while keys and prefixes without records run and add nothing. A list that does not exist
    // throws CFileException rather than BatchError.
    EXPECT_FALSE(Run(List("姓名,盒数\n")).ran);
    EXPECT_FALSE(Run(List("")).ran);
    EXPECT_EQ(design.CardCount(), 1);
    EXPECT_FALSE(design.IsModified());

    const BatchReport keysOnly = Run(List("姓名,盒数\n,\n"));
    EXPECT_TRUE(keysOnly.ran);
    EXPECT_EQ(keysOnly.cardsAdded, 0);
    EXPECT_EQ(design.CardCount(), 1);
    EXPECT_THROW(Run(folder.filePath(QStringLiteral("absent.csv"))), CFileException);
}

TEST(BatchNamesTest, TemplateNamesResolveBesideTheListThenInTheFolder) {
    QTemporaryDir list;
    ASSERT_TRUE(QDir(list.path()).mkpath(QStringLiteral("sub")));
    WriteTestFile(list.filePath(QStringLiteral("near.dst")), "x");
    WriteTestFile(list.filePath(QStringLiteral("sub/deep.dst")), "x");
    const QString beside = list.path() + QLatin1Char('/');
    const QString folder = QStringLiteral("/t/template/");
    // A name not ending in lowercase .dst gets it appended, so gold.DST becomes gold.DST.dst and
    // /c/x.dsn becomes /c/x.dsn.dst. A relative name is taken beside the list when that file
    // exists there (near, sub/deep.dst), otherwise in the folder; the D: path is left as given.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("gold"), QStringLiteral("/t/template/gold.dst")},
        {QStringLiteral("gold.dst"), QStringLiteral("/t/template/gold.dst")},
        {QStringLiteral("gold.DST"), QStringLiteral("/t/template/gold.DST.dst")},
        {QStringLiteral("sub/gold"), QStringLiteral("/t/template/sub/gold.dst")},
        {QStringLiteral("near"), beside + QStringLiteral("near.dst")},
        {QStringLiteral("sub/deep.dst"), beside + QStringLiteral("sub/deep.dst")},
        {QStringLiteral("/c/x.dsn"), QStringLiteral("/c/x.dsn.dst")},
        {QStringLiteral("D:\\t\\gold.dst"), QStringLiteral("D:\\t\\gold.dst")},
    };
    for (const auto& [name, path] : cases) {
        EXPECT_EQ(ResolveTemplateName(name, list.path(), folder), path) << name.toStdString();
    }
}

TEST(BatchNamesTest, BoxCountsReadAsUnsignedNumbersTakenSigned) {
    // Leading spaces and a sign are accepted and trailing text is ignored; no digits gives 0. The
    // unsigned 32-bit result is read as signed, so 4294967295 and -1 give -1 and 2147483648 gives
    // INT32_MIN. Values past 32 bits, of either sign, also give -1.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"12", 12},         {"  7x", 7},         {"+3", 3},           {"", 0},
        {"abc", 0},         {"-1", -1},          {"-", 0},            {"4294967295", -1},
        {"4294967296", -1}, {"-4294967296", -1}, {"2147483648", INT32_MIN},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(BoxCountNumber(QString::fromUtf8(text)), number) << text;
    }
}

TEST(BatchNamesTest, EqualBoxCountsOrderByTemplatePath) {
    COrvikMultiDoc design;
    const std::pair<const char*, const char*> cards[] = {
        {"2", "b"}, {"1", "z"}, {"2", "a"}, {"x", "c"}};
    for (const auto& [count, path] : cards) {
        COrvikDoc& card = design.AppendNewCard();
        card.details.docNumber = QString::fromUtf8(count);
        card.CardTemplatePath = QString::fromUtf8(path);
    }
    // Sorts ascending by box count with ties broken by template path: x reads 0, so c comes first,
    // then z at 1, then a before b at 2. Exactly four entries are expected, so the new design
    // starts with no cards.
    SortCardsByBoxCount(design);
    QStringList order;
    for (int i = 0; i < design.CardCount(); ++i) {
        order << design.Card(i)->CardTemplatePath;
    }
    EXPECT_EQ(order, (QStringList{"c", "z", "a", "b"}));
}

} // namespace
