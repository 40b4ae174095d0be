#include "element_round_trip.h"
#include "support/recording_owner.h"

#include "model/document/card_document.h"
#include "model/document/object_factory.h"
#include "model/document/object_kind_table.h"
#include "objects/kinds/inert_object.h"

#include <QLatin1StringView>
#include <QSet>
#include <QString>
#include <QUtf8StringView>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// The name of the first element in the bytes, declaration skipped.
QString WrittenElement(const QByteArray& bytes) {
    const qsizetype open = bytes.indexOf('<', bytes.indexOf("?>"));
    qsizetype end = open + 1;
    while (end < bytes.size() && bytes[end] != ' ' && bytes[end] != '>' && bytes[end] != '/') {
        ++end;
    }
    return QString::fromLatin1(bytes.mid(open + 1, end - open - 1));
}

// The kinds that draw: each element makes an object of its row, which
// names itself, offers its tool and writes its element as the table says.
// Every other element is kept as an inert object under its own name.
TEST(ObjectKindTable, EveryElementMakesTheObjectOfItsRow) {
    const QSet<QString> drawn{"TEXT",     "BUSNAME", "TEXTINFO", "RECTANGLE", "ELLIPSE",
                              "METAFILE", "LINE",    "POLYGON",  "GROUP",     "MTEXT",
                              "RULER",    "TAG",     "QRCODE"};
    RecordingOwner owner;
    COrvikDoc card(&owner);
    for (const ObjectKindFacts& kind : kObjectKinds) {
        const QString element = QString::fromLatin1(kind.element);
        SCOPED_TRACE(kind.element);
        const std::unique_ptr<CDrawingObject> object = MakeObjectForElement(element, &card);
        ASSERT_NE(object, nullptr);
        if (!drawn.contains(element)) {
            EXPECT_NE(dynamic_cast<CDrawInert*>(object.get()), nullptr);
            continue;
        }
        EXPECT_EQ(object->KindCode(), kind.code);
        EXPECT_EQ(object->KindName(), QString::fromLatin1(kind.name));
        EXPECT_EQ(object->ToolCommandId(), kind.toolCommand);
        EXPECT_EQ(WrittenElement(ElementBytes(*object)), element);
    }
}

TEST(ObjectKindTable, ElementsAndCodesNameOneRowEach) {
    QSet<QString> elements;
    std::set<ObjectKind> codes;
    for (const ObjectKindFacts& kind : kObjectKinds) {
        elements.insert(QString::fromLatin1(kind.element));
        codes.insert(kind.code);
        // As the XML reader gives names (UTF-8), as Latin-1 and as UTF-16.
        EXPECT_EQ(FindObjectKind(QUtf8StringView(kind.element)), &kind);
        EXPECT_EQ(FindObjectKind(QLatin1StringView(kind.element)), &kind);
        EXPECT_EQ(FindObjectKind(QString::fromLatin1(kind.element)), &kind);
        EXPECT_EQ(&ObjectKindOf(kind.code), &kind);
    }
    EXPECT_EQ(elements.size(), std::ssize(kObjectKinds));
    EXPECT_EQ(std::ssize(codes), std::ssize(kObjectKinds));
    // Names are case-sensitive, and resource or card elements are no objects.
    for (const char* other : {"text", "POINT", "STYLE", "Corvessa", "", "TEX", "TEXTS", "名片"}) {
        EXPECT_EQ(FindObjectKind(QUtf8StringView(other)), nullptr) << other;
        EXPECT_EQ(FindObjectKind(QString::fromUtf8(other)), nullptr) << other;
    }
    EXPECT_THROW(ObjectKindOf(kKindEditTool), std::out_of_range);
}

TEST(ObjectKindTable, UnknownElementsMakeTheFallbackKind) {
    RecordingOwner owner;
    COrvikDoc card(&owner);
    const auto object = MakeObjectForElement(QStringLiteral("FUTURE"), &card);
    EXPECT_NE(dynamic_cast<CDrawInert*>(object.get()), nullptr);
}

} // namespace
