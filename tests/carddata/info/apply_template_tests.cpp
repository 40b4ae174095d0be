#include "carddata/card_fixture.h"
#include "carddata/info/apply_info.h"
#include "carddata/info/info_map.h"

#include <gtest/gtest.h>

namespace {

// A template's objects as LoadObjectsFromFile gives them: detached, for no
// card yet.
struct TemplateObjects {
    COrvikDoc source;
    COrvikDoc::ObjectList objects;

    void Add(std::unique_ptr<CDrawingObject> object) { objects.push_back(std::move(object)); }
    void AddText(const QString& name, const QString& text) {
        auto object = std::make_unique<CDrawText>(&source);
        object->SetName(name);
        object->SetText(text);
        Add(std::move(object));
    }
    void AddRectangle(const QString& name) {
        auto object = std::make_unique<CDrawSquare>(&source, kKindRectangle);
        object->SetName(name);
        Add(std::move(object));
    }
};

InfoMap NameIs(const char* value) {
    InfoMap map;
    map.Set(QStringLiteral("姓名"), QString::fromUtf8(value));
    return map;
}

TEST(ApplyTemplateTest, CardFieldBeatsMapValueBeatsTemplateText) {
    struct Case {
        const char* cardText; // null: the card has no such field
        const char* mapValue; // null: no entry
        bool keepTemplateText;
        const char* expected;
    };
    const Case cases[] = {
        {"A", "C", true, "A"},   {"A", "C", false, "A"}, {"A", nullptr, false, "A"},
        {nullptr, "C", false, "C"}, {nullptr, "C", true, "C"},
        {nullptr, nullptr, false, ""}, {nullptr, nullptr, true, "B"},
        {"", "C", true, ""},
    };
    for (const Case& c : cases) {
        COrvikDoc card;
        if (c.cardText != nullptr) {
            ::AddText(card, QStringLiteral("姓名"), QString::fromUtf8(c.cardText));
        }
        TemplateObjects artwork;
        artwork.AddText(QStringLiteral("姓名"), QStringLiteral("B"));
        ApplyTemplate(card, artwork.objects, c.mapValue != nullptr ? NameIs(c.mapValue) : InfoMap(),
                      c.keepTemplateText);
        const QString label = QStringLiteral("card %1 map %2 keep %3")
                                  .arg(QString::fromUtf8(c.cardText ? c.cardText : "-"),
                                       QString::fromUtf8(c.mapValue ? c.mapValue : "-"))
                                  .arg(c.keepTemplateText);
        EXPECT_EQ(FieldText(card, QStringLiteral("姓名")), QString::fromUtf8(c.expected))
            << label.toStdString();
        EXPECT_EQ(card.Objects().size(), 1U) << label.toStdString();
    }
}

TEST(ApplyTemplateTest, ArtworkIsReplacedAndTheCardsObjectsEndOnTop) {
    COrvikDoc card;
    // The old artwork is known by its place, where no other object lies: a
    // freed object's address may be taken by the next one made.
    constexpr double kOldArtworkX = 500;
    AddRectangle(card, QStringLiteral("_tmpl"), kOldArtworkX);
    AddText(card, QStringLiteral("_tmpl"), QStringLiteral("old slogan"));
    AddRectangle(card, QString());                                  // the user's own
    AddText(card, QStringLiteral("姓名"), QStringLiteral("A"));     // a carried field
    AddText(card, QStringLiteral("备注"), QStringLiteral("kept"));  // no counterpart
    ASSERT_EQ(card.Objects().size(), 5U);

    TemplateObjects artwork;
    artwork.AddRectangle(QStringLiteral("_tmpl"));
    artwork.AddText(QStringLiteral("_tmpl"), QStringLiteral("new slogan"));
    artwork.AddText(QStringLiteral("职位"), QStringLiteral("T"));
    artwork.AddText(QStringLiteral("姓名"), QStringLiteral("B"));
    artwork.AddText(QString(), QStringLiteral("fixed"));
    ApplyTemplate(card, artwork.objects, NameIs("C"), false);

    // The template's objects first (an unnamed text keeps its text: it binds
    // nothing), the carried field in the place of the card's own, and the
    // card's unnamed and unmatched objects on top.
    EXPECT_EQ(ObjectNames(card),
              (QStringList{QStringLiteral("_tmpl"), QStringLiteral("_tmpl=new slogan"),
                           QStringLiteral("职位="), QStringLiteral("=fixed"), QString(),
                           QStringLiteral("姓名=A"), QStringLiteral("备注=kept")}))
        << ObjectNames(card).join(QLatin1Char('|')).toStdString();
    for (const auto& object : card.Objects()) {
        EXPECT_NE(object->Box().x1, kOldArtworkX) << "the old artwork is gone";
        EXPECT_EQ(object->Document(), &card);
    }
    // The copies are the card's; the template's objects stay the caller's.
    for (const auto& object : artwork.objects) {
        EXPECT_FALSE(card.Contains(object.get()));
    }
}

TEST(ApplyTemplateTest, IsOneUndoLevel) {
    COrvikDoc card;
    AddRectangle(card, QStringLiteral("_tmpl"));
    const int levels = card.UndoLevelCount();
    TemplateObjects artwork;
    artwork.AddRectangle(QStringLiteral("_tmpl"));
    artwork.AddRectangle(QStringLiteral("_tmpl"));
    ApplyTemplate(card, artwork.objects, InfoMap(), true);
    EXPECT_EQ(card.UndoLevelCount(), levels + 1);
    card.StepBack();
    EXPECT_EQ(card.Objects().size(), 1U) << "undo brings the old artwork back";
}

} // namespace
