/*
 * Tests for group objects: how dragging a handle scales members, how hit tests and the selection
 * frame use the group's box, and how groups are read, cloned, grouped and undone. The last test
 * saves a whole card with nested groups, a multi-line text, a guide and a tag, then checks it
 * loads and saves again byte for byte. CardBytes writes a full card into memory, and LoadCard
 * reads such bytes into another card. The fixture builds shapes and texts that belong to one card
 * whose owner records updates.
 */
#include "element_round_trip.h"
#include "support/recording_owner.h"

#include "base/streams/stream_clipboard.h"
#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/design_format/design_reader.h"
#include "model/design_format/design_writer.h"
#include "model/document/card_document.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_group.h"
#include "objects/kinds/draw_mtext.h"
#include "objects/kinds/draw_ruler.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_tag.h"
#include "objects/kinds/draw_text.h"
#include "render/context/context.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

QByteArray CardBytes(COrvikDoc& card) {
    CStreamClipboard stream;
    {
        CXMLWriter writer(stream);
        WriteCard(card, writer, CardDetail::Full, ObjectChoice::All, TextForm::Text);
    }
    return stream.Content();
}

void LoadCard(COrvikDoc& card, const QByteArray& bytes) {
    CStreamClipboard stream(bytes);
    CXMLReader reader(stream);
    COrvikDoc::ObjectList objects;
    // An ASSERT in a void helper only returns from the helper; callers find a failed read through
    // their own object counts.
    ASSERT_TRUE(ReadCard(card, reader, true, false, objects));
    // Objects are appended only after ReadCard has succeeded.
    card.AppendWithoutRecord(std::move(objects));
}

class GroupObjectTest : public ::testing::Test {
protected:
    std::unique_ptr<CDrawSquare> Shape(DesignRect box, ObjectKind kind = kKindRectangle) {
        auto shape = std::make_unique<CDrawSquare>(&card, kind);
        shape->SetCornerA(DesignPoint{box.x1, box.y1});
        shape->SetCornerB(DesignPoint{box.x2, box.y2});
        shape->SetAwaitingFirstPoint(false);
        return shape;
    }
    std::unique_ptr<CDrawText> Text(const QString& characters, DesignPoint anchor) {
        auto text = std::make_unique<CDrawText>(&card);
        text->text = characters;
        text->SetCornerA(anchor);
        // Corner B is set from the text's measured size, so the text has a box before it joins a
        // group.
        text->MeasureFarCorner();
        text->SetAwaitingFirstPoint(false);
        return text;
    }
    // Draws the object once, as the view does before the user drags it.
    void PaintOnce(CDrawingObject& object) {
        // The image is thrown away; only what drawing changes in the object matters.
        QImage image(300, 200, QImage::Format_RGB32);
        DeviceContext device(image);
        DesignTransform transform;
        transform.origin = DesignPoint{0, 0};
        CContext context(device, transform);
        object.Draw(context, ObjectDrawMode::kSelected);
    }

    RecordingOwner owner;
    COrvikDoc card{&owner};
};

TEST_F(GroupObjectTest, RightHandleScalesEveryMemberFromTheGroupsLeftEdge) {
    CDrawGroup group(&card);
    const DesignRect boxes[] = {{10, 0, 50, 10}, {70, 20, 110, 40}, {30, 50, 60, 80}};
    for (const DesignRect& box : boxes) {
        group.AddMember(Shape(box));
    }
    group.AddMember(Text(QStringLiteral("名片"), DesignPoint{40, 100}));
    group.RecomputeBox();
    ASSERT_EQ(group.Box(), DesignRect(10, 0, 110, 100));
    PaintOnce(group);
    auto& text = static_cast<CDrawText&>(*group.Members()[3]);
    const DesignRect textBox = text.Box().Normalised();
    // The text's average font width before the drag, to compare with the font it gets after.
    const int widthBefore = card.options.AverageFontWidth(text.fontIndex);

    group.DragHandle(HandleCode::kRight, 50, 0, PointerModifiers{});
    for (int i = 0; i < 3; ++i) {
        const DesignRect after = group.Members()[i]->Box().Normalised();
        EXPECT_DOUBLE_EQ(after.Width(), 1.5 * boxes[i].Width()) << i;
        EXPECT_DOUBLE_EQ(after.x1, 10 + 1.5 * (boxes[i].x1 - 10)) << i;
        EXPECT_DOUBLE_EQ(after.y1, boxes[i].y1) << i;
        EXPECT_DOUBLE_EQ(after.y2, boxes[i].y2) << i;
    }
    // The text keeps its height and takes a wider font.
    EXPECT_DOUBLE_EQ(text.CornerA().x, 10 + 1.5 * (textBox.x1 - 10));
    // The new font keeps the default font's height.
    EXPECT_EQ(card.options.fonts.Get(text.fontIndex).font.lfHeight,
              card.options.fonts.Get(0).font.lfHeight);
    // Allows one unit of difference, since font widths are whole numbers.
    EXPECT_NEAR(card.options.fonts.Get(text.fontIndex).font.lfWidth, 1.5 * widthBefore, 1.0);
    EXPECT_DOUBLE_EQ(group.Box().x1, 10);
}

// A point inside the box moves the group. (97,97), three units outside the top-left corner, still
// picks that handle, and a far point picks none. A move by (5,-5) shifts the box by the same
// amount.
TEST_F(GroupObjectTest, HandlesAreThoseOfTheBoxAndInsideMovesTheGroup) {
    CDrawGroup group(&card);
    group.AddMember(Shape({100, 100, 200, 180}));
    group.RecomputeBox();
    EXPECT_EQ(group.HandleAt(DesignPoint{150, 140}), HandleCode::kMove);
    EXPECT_EQ(group.HandleAt(DesignPoint{97, 97}), HandleCode::kTopLeft);
    EXPECT_EQ(group.EditCursorAt(DesignPoint{150, 140}), HandleCode::kMove);
    EXPECT_EQ(group.HandleAt(DesignPoint{400, 400}), HandleCode::kNone);
    group.DragHandle(HandleCode::kMove, 5, -5, PointerModifiers{});
    EXPECT_EQ(group.Box(), DesignRect(105, 95, 205, 175));
}

TEST_F(GroupObjectTest, SelectionFrameRecomputesTheBoxAndGrowsItByTwo) {
    CDrawGroup group(&card);
    group.AddMember(Shape({20, 20, 60, 50}));
    group.RecomputeBox();
    // Shifting the member after RecomputeBox leaves the group's stored box stale at (20,20,60,50).
    group.Members()[0]->Shift(10, 0);
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        DeviceContext device(image);
        DesignTransform transform;
        transform.origin = DesignPoint{0, 0};
        CContext context(device, transform);
        group.DrawSelectionFrame(context, FrameLine::kSolid);
    }
    // Drawing the frame recomputed the box from the shifted member.
    EXPECT_EQ(group.Box(), DesignRect(30, 20, 70, 50));
    // The frame lies around (28, 18)-(72, 52), not on the members' box.
    EXPECT_EQ(image.pixel(50, 35), qRgb(255, 255, 255));
    int framed = 0;
    // Counts non-white pixels in column 27, just outside the frame's left side at 28.
    for (int y = 10; y < 60; ++y) {
        framed += image.pixel(27, y) != qRgb(255, 255, 255) ? 1 : 0;
    }
    EXPECT_GT(framed, 10);
}

TEST_F(GroupObjectTest, ReadingKeepsKnownMembersAndSkipsTheRest) {
    CDrawGroup group(&card);
    const QString element =
        ReadFirstElement(group, "<?xml version='1.0' encoding='UTF-8'?>\n"
                                "<GROUP name='组'><RECTANGLE a='0,0' b='10,10'/><WIDGET x='1'/>"
                                "<TEXTINFO pos='1,1'>t</TEXTINFO><LABEL pos='1,1'>l</LABEL>"
                                "<GROUP><ELLIPSE a='20,20' b='30,30'/></GROUP></GROUP>");
    EXPECT_EQ(element, QStringLiteral("GROUP"));
    EXPECT_EQ(group.Name(), QStringLiteral("组"));
    ASSERT_EQ(group.Members().size(), 2u);
    EXPECT_EQ(group.Members()[0]->KindCode(), kKindRectangle);
    EXPECT_EQ(group.Members()[1]->KindCode(), kKindGroup);
    EXPECT_EQ(group.Box(), DesignRect(0, 0, 150, 150));
}

// Clone copies the members too: shifting the copy leaves the original member's corner at 0.
TEST_F(GroupObjectTest, ClonesOwnSeparateMembers) {
    CDrawGroup group(&card);
    group.AddMember(Shape({0, 0, 10, 10}));
    std::unique_ptr<CDrawingObject> copy = group.Clone();
    auto* copied = dynamic_cast<CDrawGroup*>(copy.get());
    ASSERT_NE(copied, nullptr);
    copied->Shift(5, 0);
    EXPECT_EQ(group.Members()[0]->CornerA().x, 0);
    EXPECT_EQ(copied->Members()[0]->CornerA().x, 5);
}

// Grouping the non-adjacent a and c leaves b and the new group on top. StepBack undoes the level
// started just before, restoring a, b and c in order at x 0, 20 and 40.
TEST_F(GroupObjectTest, GroupingTwoObjectsAndUndoingRestoresBothInTheirPlaces) {
    card.Add(Shape({0, 0, 10, 10}))->SetName(QStringLiteral("a"));
    card.Add(Shape({20, 0, 30, 10}))->SetName(QStringLiteral("b"));
    card.Add(Shape({40, 0, 50, 10}))->SetName(QStringLiteral("c"));
    card.Select(card.Objects()[0].get());
    card.Select(card.Objects()[2].get());
    card.StartUndoLevel();
    card.GroupSelection();
    ASSERT_EQ(card.Objects().size(), 2u);
    EXPECT_NE(dynamic_cast<CDrawGroup*>(card.TopObject()), nullptr);
    card.StepBack();
    ASSERT_EQ(card.Objects().size(), 3u);
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(card.Objects()[i]->Name(), QString::fromLatin1(names[i]));
        EXPECT_EQ(card.Objects()[i]->CornerA().x, 20.0 * i);
    }
}

// One member uses newly added line and fill entries. After loading, the other card resolves them
// to entries with the same thickness and fill index. Saving that card again gives identical bytes,
// so ids survive the trip without renumbering.
TEST_F(GroupObjectTest, MembersKeepTheirOwnResourcesThroughSaveAndLoad) {
    const auto thick = static_cast<std::uint16_t>(card.options.styles.Add(
        std::make_unique<ListOfStyles>(2, 3000, CmykColour(0x00FF0000)), -1));
    const auto hatch = static_cast<std::uint16_t>(card.options.fillStyles.Add(
        std::make_unique<ListOfFillStyles>(5, CmykColour(0x0000FFFF)), -1));
    auto group = std::make_unique<CDrawGroup>(&card);
    auto plain = Shape({0, 0, 10, 10});
    auto styled = Shape({20, 0, 30, 10}, kKindEllipse);
    styled->lineStyle = thick;
    styled->fillStyle = hatch;
    group->AddMember(std::move(plain));
    group->AddMember(std::move(styled));
    group->RecomputeBox();
    card.Add(std::move(group));

    const QByteArray first = CardBytes(card);
    COrvikDoc loaded;
    LoadCard(loaded, first);
    ASSERT_EQ(loaded.Objects().size(), 1u);
    const auto* read = dynamic_cast<CDrawGroup*>(loaded.Objects()[0].get());
    ASSERT_NE(read, nullptr);
    const auto& member = static_cast<const CDrawSquare&>(*read->Members()[1]);
    EXPECT_EQ(loaded.options.styles.Get(member.lineStyle).thickness, 3000);
    EXPECT_EQ(loaded.options.fillStyles.Get(member.fillStyle).fillIndex, 5);
    EXPECT_EQ(CardBytes(loaded), first);
}

// Design coordinates are written as a fifth: the guide at y=250 becomes pos='0,50' and the tag at
// (5,5) becomes pos='1,1'. Reloading gives the four objects in their saved order, and saving again
// reproduces every byte.
TEST_F(GroupObjectTest, GroupsTextsGuidesAndTagsSaveLoadAndSaveAgainByteForByte) {
    auto inner = std::make_unique<CDrawGroup>(&card);
    inner->AddMember(Shape({300, 10, 340, 60}, kKindEllipse));
    inner->AddMember(Text(QStringLiteral("内"), DesignPoint{310, 80}));
    inner->RecomputeBox();
    auto outer = std::make_unique<CDrawGroup>(&card);
    outer->SetName(QStringLiteral("外"));
    outer->AddMember(Shape({200, 10, 250, 40}));
    outer->AddMember(std::move(inner));
    outer->RecomputeBox();
    card.Add(std::move(outer));

    auto paragraph = std::make_unique<CDrawMText>(&card);
    paragraph->SetName(QStringLiteral("地址"));
    // The lines are held with CRLF breaks but written with plain newlines, as checked below.
    paragraph->LineTemplate().text = QStringLiteral("北京市\r\n海淀区 1 号\r\nCorvessa");
    paragraph->LineTemplate().SetCornerA(DesignPoint{40, 200});
    paragraph->SetCornerA(DesignPoint{40, 200});
    paragraph->SetCornerB(DesignPoint{400, 200});
    paragraph->lineSpacing = 4;
    paragraph->align = kAlignRight;
    paragraph->Relayout();
    paragraph->RecomputeBox();
    card.Add(std::move(paragraph));

    auto guide = std::make_unique<CDrawRuler>(&card, 1);
    guide->SetCornerA(DesignPoint{0, 250});
    // A guide stores a single point, so both corners are the same.
    guide->SetCornerB(guide->CornerA());
    card.Add(std::move(guide));
    auto tag = std::make_unique<CDrawTag>(&card);
    tag->SetName(QStringLiteral("标"));
    tag->tagText = QStringLiteral("记录");
    tag->SetCornerA(DesignPoint{5, 5});
    tag->SetCornerB(tag->CornerA());
    card.Add(std::move(tag));

    const QByteArray first = CardBytes(card);
    EXPECT_TRUE(first.contains("<MTEXT name='地址' ")) << first.data();
    EXPECT_TRUE(first.contains(">北京市\n海淀区 1 号\nCorvessa</MTEXT>"));
    EXPECT_TRUE(first.contains("<RULER name='' pos='0,50' horizontal='1'/>"));
    EXPECT_TRUE(first.contains("<TAG name='标' pos='1,1'>记录</TAG>"));
    EXPECT_TRUE(first.contains("<GROUP name='外'><RECTANGLE "));

    COrvikDoc loaded;
    LoadCard(loaded, first);
    ASSERT_EQ(loaded.Objects().size(), 4u);
    EXPECT_EQ(loaded.Objects()[0]->KindCode(), kKindGroup);
    EXPECT_EQ(loaded.Objects()[1]->KindCode(), kKindMultiLineText);
    EXPECT_EQ(loaded.Objects()[2]->KindCode(), kKindRuler);
    EXPECT_EQ(loaded.Objects()[3]->KindCode(), kKindTag);
    EXPECT_EQ(CardBytes(loaded), first);
}

} // namespace
