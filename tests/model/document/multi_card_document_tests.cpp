/*
 * Tests a design made of several cards: lookup by index, inserting and deleting cards and which
 * card becomes active, card names, the commands that mark the design modified and send view hints,
 * and starting a new document. The fixture records each hint sent through SetViewHintHandler. It
 * answers each yes/no question through a scoped hook on ProcessHooks::userQuestion and keeps the
 * question text.
 */
#include "base/services/process_hooks.h"
#include "base/services/user_messages.h"
#include "model/document/multi_card_document.h"
#include "model/document/view_hints.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A design of count named cards ("A", "B", ...), the hints it sends and
// the questions it asks, answered with answerYes.
class MultiCardDocumentTest : public ::testing::Test {
protected:
    // Installed before any test body runs. Card building and SetActiveIndex send no hints, so each
    // test's hints come only from the commands it calls.
    void SetUp() override {
        design.SetViewHintHandler(
            [this](int hint, const doc_invalidrect*) { hints.push_back(hint); });
    }

    void MakeCards(int count) {
        for (int i = 0; i < count; ++i) {
            // Card i is named by the letter 'A' + i, so three cards are A, B and C.
            design.AppendNewCard().SetCardName(QString(QChar(u'A' + i)));
        }
    }
    QStringList Names() {
        QStringList names;
        for (int i = 0; i < design.CardCount(); ++i) {
            names << design.CardName(i);
        }
        return names;
    }

    COrvikMultiDoc design;
    std::vector<int> hints;
    QStringList questions;
    bool answerYes = true;

private:
    // The hook is held for the fixture's lifetime and reads answerYes at the moment it is asked,
    // so a test can change the answer between questions.
    const ScopedHook<UserQuestionHandler> answering{&ProcessHooks::userQuestion,
                                                    [this](const QString& text) {
                                                        questions.push_back(text);
                                                        return answerYes;
                                                    }};
};

// Out-of-range indexes, negative or past the end, give the first card; an empty design gives null.
TEST_F(MultiCardDocumentTest, CardLookupFallsBackToTheFirstCard) {
    EXPECT_EQ(design.Card(0), nullptr);
    EXPECT_EQ(design.ActiveCard(), nullptr);
    MakeCards(3);
    EXPECT_EQ(design.Card(2), design.Cards()[2].get());
    EXPECT_EQ(design.Card(3), design.Cards()[0].get());
    EXPECT_EQ(design.Card(-1), design.Cards()[0].get());
    design.SetActiveIndex(1);
    EXPECT_EQ(design.ActiveCard(), design.Cards()[1].get());
}

// The new card goes to position after + 1, held to the end of the list, and becomes active.
TEST_F(MultiCardDocumentTest, InsertCardPlacesTheCardAndMakesItActive) {
    struct Case {
        int count;
        int after;
        int position;
    };
    const Case cases[] = {
        {0, 0, 0}, // into an empty design
        {1, 0, 1}, // after the only card: appended
        {3, 0, 1}, // after card 1 of 3: becomes card 2
        {3, 2, 3}, // after the last: appended
        {3, 3, 3}, // after a position beyond the last: appended and active
    };
    for (const Case& c : cases) {
        COrvikMultiDoc fresh;
        for (int i = 0; i < c.count; ++i) {
            fresh.AppendNewCard().SetCardName(QStringLiteral("old"));
        }
        COrvikDoc& inserted = fresh.InsertCard(c.after, nullptr);
        SCOPED_TRACE(testing::Message() << c.count << " cards, after " << c.after);
        ASSERT_EQ(fresh.CardCount(), c.count + 1);
        EXPECT_EQ(fresh.Cards()[static_cast<std::size_t>(c.position)].get(), &inserted);
        EXPECT_EQ(fresh.ActiveIndex(), c.position);
        EXPECT_EQ(fresh.ActiveCard(), &inserted);
    }
}

TEST_F(MultiCardDocumentTest, NewCardTakesTheActiveCardsDetails) {
    MakeCards(2);
    COrvikDoc& active = *design.Cards()[1];
    active.details.pageWidth = 450;
    active.details.pageHeight = 270;
    active.details.showDesignRulers = false;
    active.details.horizRulerDivisions = 3;
    active.details.title = QStringLiteral("标题");
    active.details.organisation = QStringLiteral("公司");
    active.details.date = QStringLiteral("2024-01-02");
    design.SetActiveIndex(1);

    const COrvikDoc& inserted = design.InsertCard(1, nullptr);
    EXPECT_EQ(inserted.details.pageWidth, 450);
    EXPECT_EQ(inserted.details.pageHeight, 270);
    EXPECT_FALSE(inserted.details.showDesignRulers);
    EXPECT_EQ(inserted.details.horizRulerDivisions, 3);
    EXPECT_EQ(inserted.details.title, QStringLiteral("标题"));
    EXPECT_EQ(inserted.details.organisation, QStringLiteral("公司"));
    EXPECT_EQ(inserted.details.date, QStringLiteral("2024-01-02"));
    // sheets is not copied from the active card: it reads 3, the card count after this insertion.
    EXPECT_EQ(inserted.details.sheets, QStringLiteral("3"));
    EXPECT_EQ(inserted.Owner(), &design);
}

// OnInsertCard inserts after the active card, and its default name uses the new count 4, not the
// new card's position 2.
TEST_F(MultiCardDocumentTest, InsertCommandNamesTheCardAfterTheNewCount) {
    MakeCards(3);
    design.SetActiveIndex(0);
    design.OnInsertCard();
    EXPECT_EQ(Names(), (QStringList{"A", "名片 4", "B", "C"}));
    EXPECT_EQ(design.ActiveIndex(), 1);
    EXPECT_TRUE(design.IsModified());
    EXPECT_EQ(hints, std::vector<int>{kHintRefreshLayout});
}

// A card appended with no name is named from its position. The name is stored, since GetCardName
// on the card itself returns it.
TEST_F(MultiCardDocumentTest, UnnamedCardIsNamedAfterItsPositionAndKeepsIt) {
    MakeCards(2);
    COrvikDoc& third = design.AppendNewCard();
    EXPECT_EQ(design.CardName(2), QStringLiteral("名片 3"));
    EXPECT_EQ(third.GetCardName(), QStringLiteral("名片 3"));
    // Moved to the front by an insertion, it keeps the name it was given.
    design.InsertCard(-1, nullptr);
    design.InsertCard(-1, nullptr);
    EXPECT_EQ(design.CardName(4), QStringLiteral("名片 3"));
    EXPECT_EQ(design.CardName(0), QStringLiteral("名片 1"));
}

// Deleting asks first, with the delete-card message. With one card left, CanDeleteCard is false
// and OnDeleteCard returns false without asking.
TEST_F(MultiCardDocumentTest, DeletingOneOfTwoCardsLeavesOneAndDisablesDelete) {
    MakeCards(2);
    design.SetActiveIndex(1);
    ASSERT_TRUE(design.CanDeleteCard());
    EXPECT_TRUE(design.OnDeleteCard());
    EXPECT_EQ(questions, QStringList{UserMessageText(kMessageDeleteCard)});
    EXPECT_EQ(questions.front(), QStringLiteral("你确定要删除这张名片吗?\n警告:这个不能撤销."));
    EXPECT_EQ(Names(), QStringList{"A"});
    EXPECT_EQ(design.ActiveIndex(), 0);
    EXPECT_FALSE(design.CanDeleteCard());
    EXPECT_TRUE(design.IsModified());
    EXPECT_EQ(hints, std::vector<int>{kHintRefreshLayout});

    questions.clear();
    EXPECT_FALSE(design.OnDeleteCard());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(design.CardCount(), 1);
}

TEST_F(MultiCardDocumentTest, DeleteRemovesTheActiveCardOnlyOnYes) {
    MakeCards(3);
    design.SetActiveIndex(1);
    answerYes = false;
    EXPECT_FALSE(design.OnDeleteCard());
    EXPECT_EQ(Names(), (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(design.IsModified());
    EXPECT_TRUE(hints.empty());

    answerYes = true;
    EXPECT_TRUE(design.OnDeleteCard());
    EXPECT_EQ(Names(), (QStringList{"A", "C"}));
    // The active index stays 1, which now holds C.
    EXPECT_EQ(design.ActiveIndex(), 1);
}

TEST_F(MultiCardDocumentTest, RenameIgnoresAnEmptyName) {
    MakeCards(2);
    design.SetActiveIndex(1);
    design.OnRenameCard(QString());
    EXPECT_EQ(Names(), (QStringList{"A", "B"}));
    EXPECT_TRUE(hints.empty());
    design.OnRenameCard(QStringLiteral("背面"));
    EXPECT_EQ(Names(), (QStringList{"A", "背面"}));
    EXPECT_TRUE(design.IsModified());
    EXPECT_EQ(hints, std::vector<int>{kHintRefreshLayout});
}

TEST_F(MultiCardDocumentTest, SelectCardMakesItActiveAndRedrawsTheViews) {
    MakeCards(3);
    design.SelectCard(2);
    EXPECT_EQ(design.ActiveIndex(), 2);
    // Hints arrive in this order: layout refresh first, then a full repaint.
    EXPECT_EQ(hints, (std::vector<int>{kHintRefreshLayout, kHintRepaintAll}));
}

TEST_F(MultiCardDocumentTest, NewDocumentHoldsOneFreshCard) {
    MakeCards(3);
    design.SetActiveIndex(2);
    design.filePath = QStringLiteral("/tmp/old.dsn");
    design.SetModified(true);
    // NewDocument drops every card and leaves one, named from position 1; it also clears the path
    // and the modified flag.
    design.NewDocument();
    EXPECT_EQ(design.CardCount(), 1);
    EXPECT_EQ(design.ActiveIndex(), 0);
    EXPECT_TRUE(design.FilePath().isEmpty());
    EXPECT_FALSE(design.IsModified());
    EXPECT_EQ(design.CardName(0), QStringLiteral("名片 1"));
}

TEST(UserQuestionTest, WithoutAHandlerTheAnswerIsNo) {
    // An empty handler is installed for this scope only, so AskUserYesNo gives false.
    const ScopedHook<UserQuestionHandler> withoutHandler(&ProcessHooks::userQuestion, {});
    EXPECT_FALSE(AskUserYesNo(QStringLiteral("?")));
}

} // namespace
