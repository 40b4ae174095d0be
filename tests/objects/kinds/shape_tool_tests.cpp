/*
 * Tests CDrawSquare both as a placing tool and as a stored object: two clicks or a long enough
 * drag place one shape, a right click cancels, editing swaps style defaults with the card's
 * options, the element writer and reader translate corners and fill numbers, and drawing darkens
 * the expected pixels. StartTool installs a fresh tool as the card's current tool; after a
 * placement the card's current tool is the edit tool, so each placement needs a new StartTool. The
 * round-trip and picture helpers come from the shared support headers.
 */
#include "element_round_trip.h"
#include "support/object_picture.h"
#include "support/recording_owner.h"

#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_square.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ShapeToolTest : public ::testing::Test {
protected:
    // The dynamic_cast to a reference throws std::bad_cast if the current tool is not a
    // CDrawSquare.
    CDrawSquare& StartTool(ObjectKind kind) {
        card.SetCurrentTool(std::make_unique<CDrawSquare>(&card, kind));
        return dynamic_cast<CDrawSquare&>(*card.CurrentTool());
    }

    RecordingOwner owner;
    COrvikDoc card{&owner};
};

TEST_F(ShapeToolTest, SecondClickPlacesOneShapeAndHandsOverToTheEditTool) {
    // The ellipse defaults set here must reach the placed shape.
    card.options.currentLineStyle[kKindEllipse] = 1;
    card.options.currentFill[kKindEllipse] = 1;
    CDrawSquare& tool = StartTool(kKindEllipse);
    // The first click fixes one corner; the move and the second click at (60,40) fix the other.
    tool.OnLeftDown({10, 10}, {10, 10}, PointerModifiers{});
    tool.OnPointerMove({60, 40}, {60, 40}, PointerModifiers{});
    tool.OnLeftDown({60, 40}, {60, 40}, PointerModifiers{});

    // Asserted, so front() below has an element to return.
    ASSERT_EQ(card.Objects().size(), 1u);
    auto& placed = dynamic_cast<CDrawSquare&>(*card.Objects().front());
    EXPECT_EQ(placed.Box(), DesignRect(10, 10, 60, 40));
    EXPECT_EQ(placed.KindCode(), kKindEllipse);
    EXPECT_EQ(placed.lineStyle, 1);
    EXPECT_EQ(placed.fillStyle, 1);
    // The new shape becomes the sole selection.
    EXPECT_EQ(card.SoleSelection(), &placed);
    EXPECT_EQ(card.CurrentTool()->KindCode(), kKindEditTool);
}

TEST_F(ShapeToolTest, ReleasingADragPlacesOnlyBeyondTenUnits) {
    struct Case {
        DesignPoint release;
        bool placed;
    };
    // Each row presses at the origin. The limit is per axis: (10,10) lies 14.1 away yet goes
    // beyond 10 on neither axis, so nothing is placed, while (10.0001,0) passes on x alone.
    const Case cases[] = {
        {{10, 10}, false}, {{-10, 5}, false}, {{10.0001, 0}, true}, {{0, -10.0001}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.x << "," << c.release.y);
        // All rows share one card, so shapes from an earlier row are removed first.
        while (!card.Objects().empty()) {
            card.DeleteAt(0);
        }
        // A new tool each row, since a placement hands the card to the edit tool.
        CDrawSquare& tool = StartTool(kKindRectangle);
        tool.OnLeftDown({0, 0}, {0, 0}, PointerModifiers{});
        tool.OnPointerMove(c.release, c.release, PointerModifiers{});
        tool.OnLeftUp(c.release, PointerModifiers{});
        EXPECT_EQ(card.Objects().size(), c.placed ? 1u : 0u);
    }
}

TEST_F(ShapeToolTest, RightClickCancelsAPlacementInProgress) {
    CDrawSquare& tool = StartTool(kKindRectangle);
    // With no placement under way the right click is not taken and returns false.
    EXPECT_FALSE(tool.OnRightDown({0, 0}, {0, 0}, PointerModifiers{}));
    tool.OnLeftDown({0, 0}, {0, 0}, PointerModifiers{});
    // Once a first point is set, the right click is taken and the tool waits for a first point
    // again.
    EXPECT_TRUE(tool.OnRightDown({5, 5}, {5, 5}, PointerModifiers{}));
    EXPECT_TRUE(tool.AwaitingFirstPoint());
}

TEST_F(ShapeToolTest, EditingPublishesAndTakesTheDefaults) {
    CDrawSquare rectangle(&card, kKindRectangle);
    rectangle.lineStyle = 1;
    rectangle.fillStyle = 1;
    // Starting to edit an existing object publishes its line and fill style as the card's current
    // rectangle defaults.
    rectangle.StartEditing(EditStart::kExistingObject);
    EXPECT_TRUE(rectangle.editing);
    EXPECT_EQ(card.options.currentLineStyle[kKindRectangle], 1);
    EXPECT_EQ(card.options.currentFill[kKindRectangle], 1);
    card.options.currentFill[kKindRectangle] = 0;
    // Taking the defaults back copies the fill just cleared, while the line style, still 1, stays.
    rectangle.TakeCurrentDefaults();
    EXPECT_EQ(rectangle.fillStyle, 0);
    EXPECT_EQ(rectangle.lineStyle, 1);
}

TEST_F(ShapeToolTest, ElementRoundTripTranslatesStyleAndFill) {
    CDrawSquare rectangle(&card, kKindRectangle);
    rectangle.SetName(QStringLiteral("框"));
    rectangle.SetCornerA({50, 100});
    rectangle.SetCornerB({300, 250});
    rectangle.fillStyle = 1;
    const QByteArray bytes = ElementBytes(rectangle);
    // Corners are written divided by five: (50,100) and (300,250) become 10,20 and 60,50.
    EXPECT_TRUE(bytes.contains("<RECTANGLE name='框' a='10,20' b='60,50' style='0' fill='1'/>"))
        << bytes.toStdString();

    // The file numbers the solid fill 4 and a new red fill 6.
    card.options.ResetAllLoadIds();
    // Reading fill='4' below must give the card's existing fill 1, and reading fill='6' must give
    // the index Add returns for the second entry.
    card.options.fillStyles.Add(std::make_unique<ListOfFillStyles>(0, CmykColour(0xFF000000)), 4);
    const int red = card.options.fillStyles.Add(
        std::make_unique<ListOfFillStyles>(0, CmykColour(0x0000FF00)), 6);
    // replace works in place on fileBytes, so the second replace below looks for the fill='4' that
    // the first one left.
    QByteArray fileBytes = bytes;
    CDrawSquare solid(&card, kKindRectangle);
    ReadFirstElement(solid, fileBytes.replace("fill='1'", "fill='4'"));
    EXPECT_EQ(solid.fillStyle, 1);
    EXPECT_EQ(solid.Box(), rectangle.Box());
    EXPECT_EQ(solid.Name(), rectangle.Name());
    // Writing the read shape gives the original bytes again, fill number 1 included.
    EXPECT_EQ(ElementBytes(solid), bytes);
    CDrawSquare redShape(&card, kKindEllipse);
    ReadFirstElement(redShape, fileBytes.replace("fill='4'", "fill='6'"));
    EXPECT_EQ(redShape.fillStyle, red);
    // The element name follows the kind the object was made with, not the RECTANGLE element it
    // read.
    EXPECT_TRUE(ElementBytes(redShape).contains("<ELLIPSE name="));
}

TEST_F(ShapeToolTest, MarksItsStylesUsed) {
    CDrawSquare rectangle(&card, kKindRectangle);
    rectangle.lineStyle = 1;
    rectangle.fillStyle = 1;
    // Clears every mark first, so only this call sets them.
    card.options.ClearAllUsed();
    rectangle.MarkUsedResources(TextForm::Text);
    // Style 0 stays unmarked, since only the object's own indices are marked.
    EXPECT_FALSE(card.options.styles.Get(0).used);
    EXPECT_TRUE(card.options.styles.Get(1).used);
    EXPECT_TRUE(card.options.fillStyles.Get(1).used);
}

TEST_F(ShapeToolTest, DrawsOutlineAndFillAtThePixels) {
    CDrawSquare rectangle(&card, kKindRectangle);
    rectangle.SetCornerA({10, 10});
    rectangle.SetCornerB({90, 70});
    QImage picture = PictureOf(rectangle);
    // The box covers columns 10..89 and rows 10..69.
    EXPECT_TRUE(IsDark(picture, 10, 40)) << "left edge";
    EXPECT_TRUE(IsDark(picture, 50, 10)) << "top edge";
    EXPECT_TRUE(IsDark(picture, 89, 40)) << "right edge";
    EXPECT_TRUE(IsDark(picture, 50, 69)) << "bottom edge";
    EXPECT_TRUE(IsWhite(picture, 90, 40)) << "right of the box";
    EXPECT_TRUE(IsWhite(picture, 50, 70)) << "below the box";
    // Fill style 0 leaves the inside unpainted.
    EXPECT_TRUE(IsWhite(picture, 50, 40)) << "empty inside";
    EXPECT_TRUE(IsWhite(picture, 5, 40)) << "outside";

    rectangle.fillStyle = 1;
    picture = PictureOf(rectangle);
    EXPECT_TRUE(IsDark(picture, 50, 40)) << "filled inside";
    EXPECT_TRUE(IsWhite(picture, 95, 40)) << "outside";

    CDrawSquare ellipse(&card, kKindEllipse);
    ellipse.SetCornerA({10, 10});
    ellipse.SetCornerB({90, 70});
    ellipse.fillStyle = 1;
    picture = PictureOf(ellipse);
    EXPECT_TRUE(IsDark(picture, 50, 40)) << "centre";
    // (13,13) lies inside the box but outside the ellipse's curve.
    EXPECT_TRUE(IsWhite(picture, 13, 13)) << "corner of the box outside the curve";
    EXPECT_TRUE(IsDark(picture, 11, 40)) << "left end";
    EXPECT_TRUE(IsDark(picture, 88, 40)) << "right end";
    EXPECT_TRUE(IsWhite(picture, 90, 40)) << "right of the box";
    EXPECT_TRUE(IsWhite(picture, 50, 70)) << "below the box";
}

} // namespace
