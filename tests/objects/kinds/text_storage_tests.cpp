/*
 * Checks that text objects read their XML attributes, keep defaults for missing ones, and write
 * bytes that read back to the very same bytes, both as single elements and inside a whole card
 * saved with WriteCard and loaded with ReadCard. Font ids in a file are load ids, which reading
 * maps to the card's own font indexes, so the tests that add fonts compare indexes rather than the
 * raw numbers. In outline form (TextForm::Outlines) no TEXT element is written; an optional
 * outline comes first, then a TEXTINFO record that CDrawTextInfo reads back. Fonts are marked used
 * only by the text form.
 */
#include "element_round_trip.h"

#include "base/colour/colour_service.h"
#include "base/streams/stream_clipboard.h"
#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/design_format/design_reader.h"
#include "model/design_format/design_writer.h"
#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_polygon.h"
#include "objects/kinds/draw_text.h"
#include "objects/kinds/draw_text_info.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Writes and reads single object elements through memory streams.
class TextStorageTest : public ::testing::Test {
protected:
    // The declaration goes on its own line before the element, so each test hands the reader a
    // whole document.
    static QByteArray Xml(const char* element) {
        return QByteArray("<?xml version='1.0' encoding='UTF-8'?>\n") + element;
    }

    COrvikDoc card;
};

TEST_F(TextStorageTest, ReadsEveryAttributeAndTranslatesIds) {
    LOGFONTW larger = card.options.fonts.Get(0).font;
    larger.lfHeight = -30;
    // Load ids are cleared first, so the font added next is the only one known by id 4; the
    // assertion below proves the read index is translated, not copied.
    card.options.fonts.ResetLoadIds();
    const int fontIndex = card.options.AddFont(larger, 4);
    ASSERT_NE(fontIndex, 4);

    CDrawText text(&card);
    const QString element = ReadFirstElement(
        text, Xml("<TEXT name='姓名' fontresource='-1' pos='20,10' direction='0' font='4' "
                  "cmyk='FF00FF00' space='1.5'>a`bc</TEXT>"));
    EXPECT_EQ(element, QStringLiteral("TEXT"));
    EXPECT_EQ(text.Name(), QStringLiteral("姓名"));
    EXPECT_EQ(text.fontResource, -1);
    // The stored pos is scaled on reading: 20,10 comes back as (100, 50).
    EXPECT_EQ(text.CornerA(), (DesignPoint{100, 50}));
    // The file's direction code 0 reads as kTextUp, so file codes and in-memory constants differ.
    EXPECT_EQ(text.direction, kTextUp);
    EXPECT_EQ(text.fontIndex, fontIndex);
    EXPECT_EQ(text.colour, CmykColour(0xFF00FF00u));
    // The screen colour is derived from the CMYK value at load time and is not stored separately.
    EXPECT_EQ(text.displayColour, ScreenColourOf(CmykColour(0xFF00FF00u)));
    EXPECT_DOUBLE_EQ(text.spacing, 1.5);
    EXPECT_EQ(text.text, QStringLiteral("a`bc"));
    // A read object is placed, so it no longer waits for the pointer to give its first point.
    EXPECT_FALSE(text.AwaitingFirstPoint());
    // The box of turned text: left of the anchor and upwards.
    EXPECT_LT(text.CornerB().x, text.CornerA().x);
    EXPECT_LT(text.CornerB().y, text.CornerA().y);
}

// Defaults: no font resource (-1), rightward text, pure black CMYK (K at 255) and no extra
// spacing; the box is still measured and runs to the right.
TEST_F(TextStorageTest, MissingAttributesKeepTheDefaults) {
    CDrawText text(&card);
    ReadFirstElement(text, Xml("<TEXT>x</TEXT>"));
    EXPECT_EQ(text.fontResource, -1);
    EXPECT_EQ(text.direction, kTextRight);
    EXPECT_EQ(text.colour, MakeCmyk(0, 0, 0, 255));
    EXPECT_DOUBLE_EQ(text.spacing, 0.0);
    EXPECT_GT(text.CornerB().x, text.CornerA().x);
}

// A stacked box takes its width from the font record's lfWidth (9 here) rather than from painting.
// Its height is one cell per character plus the spacing between them: three characters and space 2
// give 3 * cell + 2 * 2.
TEST_F(TextStorageTest, StackedBoxAtLoadUsesTheFontRecordWidth) {
    card.options.fonts.Get(0).font.lfWidth = 9;
    CDrawText text(&card);
    ReadFirstElement(text, Xml("<TEXT pos='0,0' direction='4' space='2'>名片夹</TEXT>"));
    EXPECT_DOUBLE_EQ(text.CornerB().x, 9.0);
    CDrawText single(&card);
    ReadFirstElement(single, Xml("<TEXT pos='0,0' direction='3'>名</TEXT>"));
    // The single character read with direction 3 gives the height of one cell.
    const double cell = single.CornerA().y - single.CornerB().y;
    EXPECT_NEAR(text.CornerA().y - text.CornerB().y, 3 * cell + 2 * 2, 1e-9);
}

// The name and text hold &, <, >, quotes and a backtick, so escaping must round-trip; 123.5 and
// 67.25 are exact in binary, so position text cannot drift. Both TEXT and BUSNAME kinds are
// checked.
TEST_F(TextStorageTest, SaveLoadSaveGivesTheSameBytes) {
    struct Case {
        ObjectKind kind;
        const char* element;
    };
    for (const Case c : {Case{kKindText, "TEXT"}, Case{kKindBusName, "BUSNAME"}}) {
        CDrawText text(&card, c.kind);
        text.SetName(QStringLiteral("电话 & <tel>"));
        text.text = QStringLiteral("a`bc 名片 '\"");
        text.SetCornerA(DesignPoint{123.5, 67.25});
        text.direction = kTextStacked;
        text.colour = MakeCmyk(10, 20, 30, 40);
        text.spacing = 0.75;
        const QByteArray first = ElementBytes(text, TextForm::Text);
        EXPECT_TRUE(first.contains(QByteArray("<") + c.element));

        CDrawText loaded(&card, c.kind);
        // ReadFirstElement returns the element's name, which must match the kind the object was
        // built with.
        EXPECT_EQ(ReadFirstElement(loaded, first), QString::fromLatin1(c.element));
        EXPECT_EQ(loaded.text, text.text);
        EXPECT_EQ(loaded.Name(), text.Name());
        EXPECT_EQ(ElementBytes(loaded, TextForm::Text), first);
    }
}

// A whole card with texts through the design writer and reader: the font ids
// of the file are translated back to the new card's indexes.
TEST_F(TextStorageTest, CardWithTextsSavesLoadsAndSavesAlike) {
    LOGFONTW larger = card.options.fonts.Get(0).font;
    larger.lfHeight = -40;
    // The second text uses this added font, so reloading must map its file id back to a font of
    // height -40.
    const int largerIndex = card.options.AddFont(larger, -1);
    for (const int index : {0, largerIndex}) {
        auto text = std::make_unique<CDrawText>(&card);
        text->text = QStringLiteral("a`bc 名片");
        text->fontIndex = static_cast<std::uint16_t>(index);
        text->SetCornerA(DesignPoint{20.0 * (index + 1), 40});
        card.Add(std::move(text));
    }
    auto turned = std::make_unique<CDrawText>(&card, kKindBusName);
    turned->text = QStringLiteral("总线");
    turned->direction = kTextUp;
    card.Add(std::move(turned));

    // The writer lives in an inner block and is closed before the stream content is taken.
    const auto save = [](COrvikDoc& source) {
        CStreamClipboard stream;
        {
            CXMLWriter writer(stream);
            WriteCard(source, writer, CardDetail::Full, ObjectChoice::All, TextForm::Text);
        }
        return stream.Content();
    };
    const QByteArray first = save(card);

    COrvikDoc loaded;
    COrvikDoc::ObjectList objects;
    {
        CStreamClipboard stream(first);
        CXMLReader reader(stream);
        // Objects read from the card go into a separate list, in file order, rather than straight
        // into the card.
        ASSERT_TRUE(ReadCard(loaded, reader, true, false, objects));
    }
    ASSERT_EQ(objects.size(), 3u);
    // Index 1 is the second text added, the one using the larger font.
    auto* second = dynamic_cast<CDrawText*>(objects[1].get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(loaded.options.fonts.Get(second->fontIndex).font.lfHeight, -40);
    EXPECT_EQ(objects[2]->KindCode(), kKindBusName);
    // The read objects must be added to the loaded card before saving again, or the second save
    // would hold no objects.
    for (auto& object : objects) {
        loaded.Add(std::move(object));
    }
    EXPECT_EQ(save(loaded), first);
}

// Each name is searched from just past the previous match, so any attribute out of order fails the
// ascending check; a new label's default colour is written as FF000000.
TEST_F(TextStorageTest, AttributesAreWrittenInOrder) {
    CDrawText text(&card, kKindLabel);
    text.text = QStringLiteral("x");
    const QByteArray bytes = ElementBytes(text, TextForm::Text);
    const char* names[] = {
        "<LABEL", "name=", "fontresource=", "pos=", "direction=", "font=", "cmyk=", "space="};
    qsizetype previous = -1;
    for (const char* name : names) {
        const qsizetype at = bytes.indexOf(name, previous + 1);
        ASSERT_GT(at, previous) << name;
        previous = at;
    }
    EXPECT_TRUE(bytes.contains("cmyk='FF000000'"));
}

// With no outline set, outline form writes only the TEXTINFO record; reading it back and writing
// it in text form must give the same bytes.
TEST_F(TextStorageTest, CurvesModeWritesTheTextRecord) {
    CDrawText text(&card);
    text.SetName(QStringLiteral("姓名"));
    text.text = QStringLiteral("王小明");
    text.SetCornerA(DesignPoint{50, 25});
    const QByteArray bytes = ElementBytes(text, TextForm::Outlines);
    EXPECT_FALSE(bytes.contains("<TEXT "));

    CDrawTextInfo record(&card);
    EXPECT_EQ(ReadFirstElement(record, bytes), QStringLiteral("TEXTINFO"));
    EXPECT_EQ(record.Name(), text.Name());
    EXPECT_EQ(record.text, text.text);
    EXPECT_EQ(record.CornerA(), text.CornerA());
    EXPECT_EQ(ElementBytes(record, TextForm::Text), bytes);
}

// With an outline set, the polygon is written before the TEXTINFO record and the TEXT element is
// still left out.
TEST_F(TextStorageTest, CurvesModeWritesTheOutlineFirst) {
    CDrawText text(&card);
    text.text = QStringLiteral("名");
    text.SetCurves(std::make_unique<CDrawPolygon>(&card));
    const QByteArray bytes = ElementBytes(text, TextForm::Outlines);
    const qsizetype outline = bytes.indexOf("<POLYGON");
    ASSERT_GE(outline, 0);
    EXPECT_GT(bytes.indexOf("<TEXTINFO"), outline);
    EXPECT_FALSE(bytes.contains("<TEXT "));
}

// The record is hit by no selection box, even one around its anchor, and offers no handle there.
TEST_F(TextStorageTest, TextInfoIsAnInertRecord) {
    CDrawTextInfo record(&card);
    record.SetCornerA(DesignPoint{10, 10});
    EXPECT_EQ(record.KindCode(), kKindTextInfo);
    EXPECT_EQ(record.KindName(), QStringLiteral("TEXTINFO"));
    EXPECT_FALSE(record.TouchesBox(DesignRect(-100, -100, 100, 100)));
    EXPECT_EQ(record.HandleAt(DesignPoint{10, 10}), HandleCode::kNone);
}

TEST_F(TextStorageTest, MarksItsFontsAsUsed) {
    LOGFONTW other = card.options.fonts.Get(0).font;
    other.lfHeight = -25;
    const int fontIndex = card.options.AddFont(other, -1);
    card.options.ClearAllUsed();

    CDrawText text(&card);
    text.fontIndex = static_cast<std::uint16_t>(fontIndex);
    // Outline form marks no font, and text form marks only the text's own font, leaving font 0
    // unused.
    text.MarkUsedResources(TextForm::Outlines);
    EXPECT_FALSE(card.options.fonts.Get(fontIndex).used) << "outlines use no font";
    text.MarkUsedResources(TextForm::Text);
    EXPECT_TRUE(card.options.fonts.Get(fontIndex).used);
    EXPECT_FALSE(card.options.fonts.Get(0).used);
}

} // namespace
