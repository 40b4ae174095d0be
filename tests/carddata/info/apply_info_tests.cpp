/*
 * Tests ApplyCurrentInfo, which writes an InfoMap's values into the card's text objects whose
 * names equal the keys. Only those texts change, and the call adds no undo level and leaves the
 * design unmodified.
 */
#include "carddata/card_fixture.h"
#include "carddata/info/apply_info.h"
#include "carddata/info/info_map.h"
#include "support/recording_owner.h"

#include <gtest/gtest.h>

namespace {

// Builds an InfoMap from UTF-8 pairs in the given order; a repeated key is simply set again.
InfoMap Info(std::initializer_list<std::pair<const char*, const char*>> entries) {
    InfoMap map;
    for (const auto& [key, value] : entries) {
        map.Set(QString::fromUtf8(key), QString::fromUtf8(value));
    }
    return map;
}

TEST(ApplyCurrentInfoTest, FillsTheTextsNamedByKeys) {
    COrvikDoc card;
    CDrawText* englishName = AddText(card, QStringLiteral("en_Name"), QStringLiteral("old"));
    CDrawText* plainName = AddText(card, QStringLiteral("Name"), QStringLiteral("old"));
    CDrawText* firstTel = AddText(card, QStringLiteral("电话"), QStringLiteral("old"));
    CDrawText* secondTel = AddText(card, QStringLiteral("电话"), QStringLiteral("old"));
    CDrawText* marker = AddText(card, QStringLiteral("_tmpl"), QStringLiteral("old"));
    CDrawText* unnamed = AddText(card, QString(), QStringLiteral("old"));
    CDrawText* other = AddText(card, QStringLiteral("备注"), QStringLiteral("old"));
    // Kept so the test can see the text's far corner move out once the longer text is set.
    const DesignPoint farCornerBefore = englishName->CornerB();

    // The empty key and "_tmpl" as keys still fill nothing.
    ApplyCurrentInfo(card, Info({{"en_Name", "Zhang Wei Long Name"},
                                 {"电话", ""},
                                 {"", "x"},
                                 {"_tmpl", "x"}}));

    EXPECT_EQ(englishName->text, QStringLiteral("Zhang Wei Long Name"));
    EXPECT_GT(englishName->CornerB().x, farCornerBefore.x) << "the extent follows the text";
    // Keys match names exactly, so "en_Name" fills nothing named "Name".
    EXPECT_EQ(plainName->text, QStringLiteral("old"));
    // Every text whose name matches is filled, and an empty value clears both of them.
    EXPECT_TRUE(firstTel->text.isEmpty());
    EXPECT_TRUE(secondTel->text.isEmpty());
    EXPECT_EQ(marker->text, QStringLiteral("old"));
    EXPECT_EQ(unnamed->text, QStringLiteral("old"));
    EXPECT_EQ(other->text, QStringLiteral("old"));
}

TEST(ApplyCurrentInfoTest, RecordsNoUndoAndLeavesTheDesignUnmodified) {
    RecordingOwner owner;
    COrvikDoc card(&owner);
    AddText(card, QStringLiteral("姓名"), QStringLiteral("old"));
    // Reset after the setup so that only ApplyCurrentInfo's own effects are seen below.
    owner.modified = false;
    owner.updates.clear();
    const int levels = card.UndoLevelCount();

    ApplyCurrentInfo(card, Info({{"姓名", "张伟"}}));
    EXPECT_EQ(FieldText(card, QStringLiteral("姓名")), QStringLiteral("张伟"));
    // The new text is repainted but counts as no edit: no undo level is added and the modified
    // flag stays off.
    EXPECT_EQ(card.UndoLevelCount(), levels);
    EXPECT_FALSE(owner.modified);
    EXPECT_FALSE(owner.updates.empty()) << "the field is repainted";

    // Nothing confirmed yet: an empty map changes nothing.
    ApplyCurrentInfo(card, InfoMap());
    EXPECT_EQ(FieldText(card, QStringLiteral("姓名")), QStringLiteral("张伟"));
}

} // namespace
