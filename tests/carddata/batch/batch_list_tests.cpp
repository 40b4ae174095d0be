#include "carddata/card_fixture.h"
#include "carddata/batch/batch_list.h"
#include "storage/streams/file_exception.h"
#include "support/test_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A design with one earlier card whose box count reads 0, a template folder
// with gold.dst, and information files written in UTF-8.
class BatchListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("template")));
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
        EXPECT_NE(first.Objects()[i].get(), second.Objects()[i].get());
        EXPECT_EQ(first.Objects()[i]->document, &first);
        EXPECT_EQ(second.Objects()[i]->document, &second);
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
    design.TemplatePath = silver;
    const BatchReport report = Run(List("姓名,盒数\n,\n甲,2\n乙,1\n"));
    EXPECT_EQ(report.cardsAdded, 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(FieldText(*design.Card(i), QStringLiteral("_tmpl")), QStringLiteral("SILVER"));
        EXPECT_EQ(design.Card(i)->CardTemplatePath, silver);
    }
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
    EXPECT_EQ(report.unbuilt[0].line, 4);
    EXPECT_EQ(report.unbuilt[0].templatePath, TemplateFolder() + QStringLiteral("missing.dst"));
    EXPECT_FALSE(report.unbuilt[0].reason.isEmpty());
    ASSERT_EQ(design.CardCount(), 4);
    int empty = 0;
    for (int i = 0; i < design.CardCount(); ++i) {
        empty += design.Card(i)->Objects().empty() && design.Card(i)->CardTemplatePath.isEmpty();
    }
    EXPECT_EQ(empty, 2) << "the earlier card and the unbuilt record's card";
    const QString told = UnbuiltRecordsText(report.unbuilt);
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

TEST_F(BatchListTest, AFileWithoutKeysAndPrefixesChangesNothing) {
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

TEST(BatchNamesTest, TemplateNamesResolveInTheFolderUnlessTheyArePaths) {
    const QString folder = QStringLiteral("/t/template/");
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("gold"), QStringLiteral("/t/template/gold.dst")},
        {QStringLiteral("gold.dst"), QStringLiteral("/t/template/gold.dst")},
        {QStringLiteral("gold.DST"), QStringLiteral("/t/template/gold.DST.dst")},
        {QStringLiteral("/c/x.dsn"), QStringLiteral("/c/x.dsn.dst")},
        {QStringLiteral("D:\\t\\gold.dst"), QStringLiteral("D:\\t\\gold.dst")},
        {QStringLiteral("sub/gold"), QStringLiteral("sub/gold.dst")},
    };
    for (const auto& [name, path] : cases) {
        EXPECT_EQ(ResolveTemplateName(name, folder), path) << name.toStdString();
    }
}

TEST(BatchNamesTest, BoxCountsReadAsUnsignedNumbersTakenSigned) {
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
    SortCardsByBoxCount(design);
    QStringList order;
    for (int i = 0; i < design.CardCount(); ++i) {
        order << design.Card(i)->CardTemplatePath;
    }
    EXPECT_EQ(order, (QStringList{"c", "z", "a", "b"}));
}

} // namespace
