/*
 * Exercises CDrawText both as the card's current tool and as an editable object: following the
 * pointer, placing a selected copy on a click and handing over to the edit tool, publishing and
 * taking a current font per kind, cloning, turning about a centre, kind names with their tool
 * commands, and text matching. StartTool installs a fresh text through SetCurrentTool and keeps a
 * reference into the object the card now owns, so the tests drive the same object the card holds.
 */
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_polygon.h"
#include "objects/kinds/draw_text.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A text tool made current on a card, as the text tool button does.
class TextToolTest : public ::testing::Test {
protected:
    CDrawText& StartTool(const QString& characters) {
        auto tool = std::make_unique<CDrawText>(&card);
        tool->text = characters;
        // The reference is taken before the move; afterwards the card owns the tool, and the tests
        // use it only while it is still current.
        CDrawText& held = *tool;
        card.SetCurrentTool(std::move(tool));
        return held;
    }

    COrvikDoc card;
};

// With empty text a click places nothing and the tool stays current.
TEST_F(TextToolTest, EmptyTextPlacesNothing) {
    CDrawText& tool = StartTool(QString());
    tool.OnPointerMove(DesignPoint{30, 40}, DesignPoint{30, 40}, PointerModifiers{});
    tool.OnLeftDown(DesignPoint{30, 40}, DesignPoint{30, 40}, PointerModifiers{});
    EXPECT_TRUE(card.Objects().empty());
    EXPECT_EQ(card.CurrentTool(), &tool);
}

TEST_F(TextToolTest, ToolFollowsThePointer) {
    CDrawText& tool = StartTool(QStringLiteral("姓名"));
    EXPECT_TRUE(tool.AwaitingFirstPoint());
    // The anchor takes the first point argument (12, 34), not the unrounded second one, and the
    // first move ends the wait for a first point.
    tool.OnPointerMove(DesignPoint{12, 34}, DesignPoint{12.3, 34.4}, PointerModifiers{});
    EXPECT_EQ(tool.CornerA(), (DesignPoint{12, 34}));
    EXPECT_FALSE(tool.AwaitingFirstPoint());
}

TEST_F(TextToolTest, PlacingStoresOneSelectedCopyAndEndsTheTool) {
    CDrawText& tool = StartTool(QStringLiteral("姓名"));
    tool.colour = CmykColour(0x00FF0000);
    tool.OnPointerMove(DesignPoint{10, 10}, DesignPoint{10, 10}, PointerModifiers{});
    // The click position (30, 40), not the last move position (10, 10), becomes the placed copy's
    // anchor, and the colour set on the tool is carried over.
    tool.OnLeftDown(DesignPoint{30, 40}, DesignPoint{30, 40}, PointerModifiers{});

    ASSERT_EQ(card.Objects().size(), 1u);
    auto* placed = dynamic_cast<CDrawText*>(card.Objects().front().get());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->text, QStringLiteral("姓名"));
    EXPECT_EQ(placed->CornerA(), (DesignPoint{30, 40}));
    EXPECT_EQ(placed->colour, CmykColour(0x00FF0000u));
    EXPECT_TRUE(card.IsSelected(placed));
    EXPECT_EQ(card.SelectionCount(), 1);
    ASSERT_NE(card.CurrentTool(), nullptr);
    // Placing ends the text tool: the edit tool becomes current, so a further click adds nothing.
    EXPECT_EQ(card.CurrentTool()->KindCode(), kKindEditTool);

    // The next click goes to the edit tool and places nothing.
    card.CurrentTool()->OnLeftDown(DesignPoint{200, 200}, DesignPoint{200, 200}, PointerModifiers{});
    EXPECT_EQ(card.Objects().size(), 1u);
}

// StartEditing publishes the text's font index under its kind, and both lengths are taken from the
// box width, 50 - 0 = 50. A new text of the same kind starts with index 3, while a label keeps 0
// because each kind has its own entry.
TEST_F(TextToolTest, StartEditingPublishesTheFontForItsKind) {
    auto text = std::make_unique<CDrawText>(&card);
    text->fontIndex = 3;
    text->SetCornerA(DesignPoint{0, 100});
    text->SetCornerB(DesignPoint{50, 84});
    text->StartEditing(EditStart::kExistingObject);
    EXPECT_EQ(card.options.currentFont[kKindText], 3);
    EXPECT_DOUBLE_EQ(text->referenceLength, 50);
    EXPECT_DOUBLE_EQ(text->currentLength, 50);

    CDrawText fresh(&card);
    EXPECT_EQ(fresh.fontIndex, 3);
    CDrawText label(&card, kKindLabel);
    EXPECT_EQ(label.fontIndex, 0);
}

// TakeCurrentDefaults replaces the font with the one published for the kind, resets averageWidth
// to 0 and measures the box again, so the box grows past 30 units with the font of height -40.
TEST_F(TextToolTest, TakeCurrentDefaultsUsesThePublishedFont) {
    LOGFONTW larger = card.options.fonts.Get(0).font;
    larger.lfHeight = -40;
    const int index = card.options.AddFont(larger, -1);
    card.options.currentFont[kKindText] = index;

    CDrawText text(&card);
    text.fontIndex = 0;
    text.text = QStringLiteral("名片");
    text.averageWidth = 7;
    text.TakeCurrentDefaults();
    EXPECT_EQ(text.fontIndex, index);
    EXPECT_DOUBLE_EQ(text.averageWidth, 0.0);
    EXPECT_LT(text.CornerB().y, text.CornerA().y - 30) << "box measured in the larger font";
}

// The clone copies every field set here except the outline, which stays with the source, and
// onWire, which is reset to 0; cloning also sets the source waiting for a first point again.
TEST_F(TextToolTest, CloneCopiesAllButOutlineAndWire) {
    CDrawText text(&card, kKindLabel);
    text.SetName(QStringLiteral("姓名"));
    text.text = QStringLiteral("a`bc");
    text.fontIndex = 2;
    text.fontResource = 1;
    text.colour = CmykColour(0x11223344);
    text.displayColour = ScreenColour(0x00445566);
    text.direction = kTextStacked;
    text.onWire = 1;
    text.averageWidth = 8;
    text.referenceLength = 40;
    text.currentLength = 44;
    text.spacing = 1.5;
    text.SetCornerA(DesignPoint{1, 2});
    text.SetCornerB(DesignPoint{3, 4});
    text.SetCurves(std::make_unique<CDrawPolygon>(&card));

    const std::unique_ptr<CDrawingObject> copy = text.Clone();
    auto* duplicate = dynamic_cast<CDrawText*>(copy.get());
    ASSERT_NE(duplicate, nullptr);
    EXPECT_EQ(duplicate->KindCode(), kKindLabel);
    EXPECT_EQ(duplicate->Name(), text.Name());
    EXPECT_EQ(duplicate->text, text.text);
    EXPECT_EQ(duplicate->fontIndex, 2);
    EXPECT_EQ(duplicate->fontResource, 1);
    EXPECT_EQ(duplicate->colour, CmykColour(0x11223344u));
    EXPECT_EQ(duplicate->displayColour, ScreenColour(0x00445566u));
    EXPECT_EQ(duplicate->direction, kTextStacked);
    EXPECT_EQ(duplicate->onWire, 0);
    EXPECT_DOUBLE_EQ(duplicate->averageWidth, 8);
    EXPECT_DOUBLE_EQ(duplicate->referenceLength, 40);
    EXPECT_DOUBLE_EQ(duplicate->currentLength, 44);
    EXPECT_DOUBLE_EQ(duplicate->spacing, 1.5);
    EXPECT_EQ(duplicate->CornerB(), (DesignPoint{3, 4}));
    EXPECT_EQ(duplicate->Curves(), nullptr);
    EXPECT_NE(text.Curves(), nullptr);
    EXPECT_TRUE(text.AwaitingFirstPoint()) << "the tool waits again";
}

struct TurnCase {
    const char* label;
    int direction;
    TurnDirection code;
    int expectedDirection;
    DesignPoint expectedAnchor;
    DesignPoint expectedFar;
};

TEST_F(TextToolTest, TurningReanchorsTheText) {
    // Box (100, 100)-(180, 84) turned about its centre (140, 92).
    const TurnCase cases[] = {
        {"horizontal right", kTextRight, TurnDirection::kRight, kTextUp, {148, 132}, {132, 52}},
        {"stacked right", kTextStacked, TurnDirection::kRight, kTextUp, {148, 132}, {132, 52}},
        {"horizontal left", kTextRight, TurnDirection::kLeft, kTextUp, {148, 132}, {132, 52}},
        {"mirror", kTextRight, TurnDirection::kMirror, kTextRight, {100, 100}, {180, 84}},
    };
    // The anchor (100, 100) lies (-40, 8) from the centre; a right turn makes that (8, 40), giving
    // (148, 132). The far corner (40, -8) becomes (-8, -40), giving (132, 52). For these rightward
    // boxes a left turn gives the same result, and mirroring changes nothing.
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.label);
        CDrawText text(&card);
        text.direction = static_cast<std::uint8_t>(c.direction);
        text.SetCornerA(DesignPoint{100, 100});
        text.SetCornerB(DesignPoint{180, 84});
        text.Turn(DesignPoint{140, 92}, c.code);
        EXPECT_EQ(text.direction, c.expectedDirection);
        EXPECT_EQ(text.CornerA(), c.expectedAnchor);
        EXPECT_EQ(text.CornerB(), c.expectedFar);
    }

    // Turning the upward text left restores the original direction and both corners.
    CDrawText turned(&card);
    turned.direction = kTextUp;
    turned.SetCornerA(DesignPoint{148, 132});
    turned.SetCornerB(DesignPoint{132, 52});
    turned.Turn(DesignPoint{140, 92}, TurnDirection::kLeft);
    EXPECT_EQ(turned.direction, kTextRight);
    EXPECT_EQ(turned.CornerA(), (DesignPoint{100, 100}));
    EXPECT_EQ(turned.CornerB(), (DesignPoint{180, 84}));
}

struct KindCase {
    ObjectKind kind;
    const char* kindName;
    CommandId toolCommand;
};

// Kinds 18 and 25 are named Text yet start the label tool, kind 77 has no tool command, and every
// kind listed has a property panel.
TEST_F(TextToolTest, KindNamesAndToolCommands) {
    const KindCase cases[] = {
        {kKindText, "Text", kCommandTextTool},
        {kKindTextAlternate1, "Text", kCommandTextTool},
        {kKindTextAlternate2, "Text", kCommandTextTool},
        {kKindLabel, "Label", kCommandLabelTool},
        {ObjectKind{18}, "Text", kCommandLabelTool},
        {ObjectKind{25}, "Text", kCommandLabelTool},
        {kKindBusName, "BusName", kCommandBusNameTool},
        {ObjectKind{77}, "Text", kNoToolCommand},
    };
    for (const KindCase& c : cases) {
        CDrawText text(&card, c.kind);
        EXPECT_EQ(text.KindCode(), c.kind);
        EXPECT_EQ(text.KindName(), QString::fromLatin1(c.kindName)) << static_cast<int>(c.kind);
        EXPECT_EQ(text.ToolCommandId(), c.toolCommand) << static_cast<int>(c.kind);
        EXPECT_TRUE(text.HasPropertyPanel());
    }
}

// A match ignoring case anywhere in the text returns the whole text; no match returns an empty
// string.
TEST_F(TextToolTest, MatchTextIgnoresTheTextsCase) {
    CDrawText text(&card);
    text.text = QStringLiteral("Tel 电话");
    EXPECT_EQ(text.MatchText(QStringLiteral("tel")), text.text);
    EXPECT_EQ(text.MatchText(QStringLiteral("电话")), text.text);
    EXPECT_TRUE(text.MatchText(QStringLiteral("fax")).isEmpty());
}

} // namespace
