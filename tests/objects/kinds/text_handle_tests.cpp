/*
 * Tests how dragging a CDrawText's handles changes its font size, letter spacing or position. A
 * size drag derives a font from the text's box and reference length, registers it in the card's
 * font list and points fontIndex at it, leaving entry 0 as it was; with Ctrl held, the two edges
 * at the ends of a multi-character run change the spacing instead. A move shifts both corners and
 * asks the owner to repaint. MakeText rebuilds the fixture's text for each case with known
 * corners, so every row starts from the same numbers.
 */
#include "support/recording_owner.h"

#include "model/document/card_document.h"
#include "model/document/handle_codes.h"
#include "objects/kinds/draw_text.h"

#include <gtest/gtest.h>

namespace {

// A text whose box and lengths are set by hand, so that the drags work on
// known numbers: a 4-character text 80 units long and 16 high, average
// character width 8, on the card's default font (height -16).
class TextHandleTest : public ::testing::Test {
protected:
    // Replaces any earlier text, so a reference from a previous call must not be used. Length is
    // 20 per character, 80 for "ABCD". Flat texts get corner B at (180,84) and reference length
    // 80; turned ones (84,20) and -80; stacked ones (108,36), a column 8 wide of cells 16 high,
    // with reference length 8.
    CDrawText& MakeText(int direction, const QString& characters = QStringLiteral("ABCD")) {
        text = std::make_unique<CDrawText>(&card);
        text->text = characters;
        text->direction = static_cast<std::uint8_t>(direction);
        text->SetCornerA(DesignPoint{100, 100});
        const double length = 20.0 * characters.size();
        switch (direction) {
        case kTextUp:
        case kTextDown:
            text->SetCornerB(DesignPoint{84, 100 - length});
            text->referenceLength = -length;
            break;
        case kTextStacked:
            text->SetCornerB(DesignPoint{108, 100 - 16.0 * characters.size()});
            text->referenceLength = 8;
            break;
        default:
            text->SetCornerB(DesignPoint{100 + length, 84});
            text->referenceLength = length;
            break;
        }
        text->currentLength = text->referenceLength;
        text->averageWidth = 8;
        return *text;
    }
    // Looks up the font entry the text currently points at.
    const LOGFONTW& FontOf(const CDrawText& object) {
        return card.options.fonts.Get(object.fontIndex).font;
    }

    COrvikDoc card;
    std::unique_ptr<CDrawText> text;
};

struct SizeDragCase {
    const char* label;
    int direction;
    HandleCode handle;
    double dx;
    double dy;
    int expectedHeight;
    int expectedWidth;
};

TEST_F(TextHandleTest, HandlesChangeTheFontSize) {
    // Heights are negative, so 16 growing by 2 reads -18. A run edge scales the width with the
    // length: 80 + 20 = 100 gives 8 * 100 / 80 = 10, and the top-left corner moved by (40,4)
    // leaves 40 long and 12 high, so width 4 and height -12. Stacked, the 64-unit column grows by
    // 8 to 72, 18 per cell, and its 8-wide column grows by 4 to width 12.
    const SizeDragCase cases[] = {
        {"bottom down by 2", kTextRight, HandleCode::kBottom, 0, 2, -18, 8},
        {"top up by 2", kTextRight, HandleCode::kTop, 0, -2, -18, 8},
        {"top down by 2", kTextRight, HandleCode::kTop, 0, 2, -14, 8},
        {"right edge wider", kTextRight, HandleCode::kRight, 20, 0, -16, 10},
        {"left edge wider", kTextRight, HandleCode::kLeft, -20, 0, -16, 10},
        {"corner out", kTextRight, HandleCode::kBottomRight, 20, 4, -20, 10},
        {"corner in", kTextRight, HandleCode::kTopLeft, 40, 4, -12, 4},
        {"turned, left edge out", kTextUp, HandleCode::kLeft, -2, 0, -18, 8},
        {"turned, right edge out", kTextUp, HandleCode::kRight, 2, 0, -18, 8},
        {"turned, top longer", kTextUp, HandleCode::kTop, 0, -20, -16, 10},
        {"stacked, bottom down", kTextStacked, HandleCode::kBottom, 0, 8, -18, 8},
        {"stacked, right wider", kTextStacked, HandleCode::kRight, 4, 0, -16, 12},
    };
    for (const SizeDragCase& c : cases) {
        SCOPED_TRACE(c.label);
        CDrawText& object = MakeText(c.direction);
        object.DragHandle(c.handle, c.dx, c.dy, PointerModifiers{});
        EXPECT_EQ(FontOf(object).lfHeight, c.expectedHeight);
        EXPECT_EQ(FontOf(object).lfWidth, c.expectedWidth);
        // Without Ctrl the spacing stays 0 on every row.
        EXPECT_DOUBLE_EQ(object.spacing, 0.0);
    }
    // Entry 0 still holds the default font after all these drags.
    EXPECT_EQ(card.options.fonts.Get(0).font.lfHeight, -16) << "the original font is kept";
}

TEST_F(TextHandleTest, DragWritesTheBoxBack) {
    CDrawText& flat = MakeText(kTextRight);
    // The anchor moves down to y 104 while corner B takes the new length, 100 + 100 = 200.
    flat.DragHandle(HandleCode::kBottomRight, 20, 4, PointerModifiers{});
    EXPECT_EQ(flat.CornerA(), (DesignPoint{100, 104}));
    EXPECT_EQ(flat.CornerB(), (DesignPoint{200, 84}));
    EXPECT_DOUBLE_EQ(flat.currentLength, 100);

    CDrawText& turned = MakeText(kTextUp);
    // Turned, the run grows upward: corner B goes from y 20 to 0 and the length stays negative,
    // -100.
    turned.DragHandle(HandleCode::kTop, 0, -20, PointerModifiers{});
    EXPECT_EQ(turned.CornerA(), (DesignPoint{100, 100}));
    EXPECT_EQ(turned.CornerB(), (DesignPoint{84, 0}));
    EXPECT_DOUBLE_EQ(turned.currentLength, -100);
}

TEST_F(TextHandleTest, InsideMovesTheTextAndRepaintsBothPlaces) {
    RecordingOwner owner;
    COrvikDoc ownedCard(&owner);
    // Both codes must move the text the same way; the update list is cleared so each pass counts
    // only its own requests.
    for (const HandleCode handle : {HandleCode::kInside, HandleCode::kMove}) {
        owner.updates.clear();
        CDrawText object(&ownedCard);
        object.text = QStringLiteral("ABCD");
        object.SetCornerA(DesignPoint{100, 100});
        object.SetCornerB(DesignPoint{180, 84});
        // Both corners shift by (5,-3) and no font is derived.
        object.DragHandle(handle, 5, -3, PointerModifiers{});
        EXPECT_EQ(object.CornerA(), (DesignPoint{105, 97}));
        EXPECT_EQ(object.CornerB(), (DesignPoint{185, 81}));
        EXPECT_EQ(object.fontIndex, 0);
        // Two repaint requests; the second covers the new box with a margin of 8.
        ASSERT_EQ(owner.updates.size(), 2u);
        ASSERT_TRUE(owner.updates[1].area.has_value());
        EXPECT_EQ(owner.updates[1].area->area, (DesignRect{105, 97, 185, 81}));
        EXPECT_EQ(owner.updates[1].area->margin, 8);
    }
}

TEST_F(TextHandleTest, NoReferenceLengthKeepsTheFont) {
    CDrawText& object = MakeText(kTextRight);
    // With no reference length the font stays, yet the bottom edge still moves corner A down by 6.
    object.referenceLength = 0;
    object.DragHandle(HandleCode::kBottom, 0, 6, PointerModifiers{});
    EXPECT_EQ(object.fontIndex, 0);
    EXPECT_EQ(object.CornerA(), (DesignPoint{100, 106}));
}

// Only Ctrl is held; the other modifiers keep their defaults.
constexpr PointerModifiers kControl{.control = true};

// An edge handle and the drag that moves it away from the text by 6 units
// (inward is the opposite drag).
struct EdgeDragCase {
    const char* label;
    int direction;
    HandleCode handle;
    double outwardX;
    double outwardY;
};

// With Ctrl, the edges at the two ends of the run change the spacing: out by 6
// over 3 gaps adds 2, in by 6 takes 2 off, in every direction.
TEST_F(TextHandleTest, ControlOnRunEdgesGrowsTheSpacingOutward) {
    const EdgeDragCase cases[] = {
        {"up, top", kTextUp, HandleCode::kTop, 0, -6},
        {"up, bottom", kTextUp, HandleCode::kBottom, 0, 6},
        {"down, top", kTextDown, HandleCode::kTop, 0, -6},
        {"down, bottom", kTextDown, HandleCode::kBottom, 0, 6},
        {"left, left", kTextLeft, HandleCode::kLeft, -6, 0},
        {"left, right", kTextLeft, HandleCode::kRight, 6, 0},
        {"right, left", kTextRight, HandleCode::kLeft, -6, 0},
        {"right, right", kTextRight, HandleCode::kRight, 6, 0},
        {"stacked, bottom", kTextStacked, HandleCode::kBottom, 0, 6},
    };
    for (const EdgeDragCase& c : cases) {
        for (const double sense : {1.0, -1.0}) {
            SCOPED_TRACE(::testing::Message() << c.label << (sense > 0 ? " out" : " in"));
            CDrawText& object = MakeText(c.direction);
            // The same handle with sense -1 drags inward by the same amount.
            object.DragHandle(c.handle, sense * c.outwardX, sense * c.outwardY, kControl);
            // Plus or minus 6 over the three gaps of "ABCD" gives plus or minus 2.
            EXPECT_DOUBLE_EQ(object.spacing, sense * 2.0);
            EXPECT_EQ(object.fontIndex, 0);
        }
    }
}

// With Ctrl, the edges along the run change the size as without it: out by 2
// makes the font 2 units taller, in by 2 makes it 2 units smaller.
TEST_F(TextHandleTest, ControlOnSideEdgesGrowsTheSizeOutward) {
    const EdgeDragCase cases[] = {
        {"up, left", kTextUp, HandleCode::kLeft, -2, 0},
        {"up, right", kTextUp, HandleCode::kRight, 2, 0},
        {"down, left", kTextDown, HandleCode::kLeft, -2, 0},
        {"down, right", kTextDown, HandleCode::kRight, 2, 0},
        {"left, top", kTextLeft, HandleCode::kTop, 0, -2},
        {"left, bottom", kTextLeft, HandleCode::kBottom, 0, 2},
        {"right, top", kTextRight, HandleCode::kTop, 0, -2},
        {"right, bottom", kTextRight, HandleCode::kBottom, 0, 2},
    };
    for (const EdgeDragCase& c : cases) {
        for (const double sense : {1.0, -1.0}) {
            SCOPED_TRACE(::testing::Message() << c.label << (sense > 0 ? " out" : " in"));
            CDrawText& object = MakeText(c.direction);
            object.DragHandle(c.handle, sense * c.outwardX, sense * c.outwardY, kControl);
            // Plus or minus 2 across the run turns height 16 into 18 or 14, stored as -18 or -14.
            EXPECT_EQ(FontOf(object).lfHeight, sense > 0 ? -18 : -14);
            EXPECT_DOUBLE_EQ(object.spacing, 0.0);
        }
    }
}

TEST_F(TextHandleTest, ControlOnCornersOrOneCharacterChangesTheSize) {
    CDrawText& corner = MakeText(kTextRight);
    // A corner with Ctrl still scales: 2 down gives -18.
    corner.DragHandle(HandleCode::kBottomRight, 0, 2, kControl);
    EXPECT_EQ(FontOf(corner).lfHeight, -18);
    EXPECT_DOUBLE_EQ(corner.spacing, 0.0);

    CDrawText& single = MakeText(kTextRight, QStringLiteral("A"));
    single.DragHandle(HandleCode::kBottom, 0, 2, kControl);
    EXPECT_EQ(FontOf(single).lfHeight, -18);
    EXPECT_DOUBLE_EQ(single.spacing, 0.0);
}

TEST_F(TextHandleTest, EqualDerivedFontsShareOneEntry) {
    CDrawText& first = MakeText(kTextRight);
    first.DragHandle(HandleCode::kBottom, 0, 2, PointerModifiers{});
    // Read before the next MakeText replaces the first text.
    const int firstIndex = first.fontIndex;
    CDrawText& second = MakeText(kTextRight);
    second.DragHandle(HandleCode::kBottom, 0, 2, PointerModifiers{});
    // The second identical drag finds the font the first one registered rather than adding another
    // entry.
    EXPECT_EQ(second.fontIndex, firstIndex);
    EXPECT_NE(firstIndex, 0);
}

} // namespace
