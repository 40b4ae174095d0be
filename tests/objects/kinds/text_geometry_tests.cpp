/*
 * Checks the text geometry helpers without any card or object. TextFarCorner finds the corner
 * opposite a text's anchor from its measured size, character count, spacing and direction;
 * TurnedTextDirection maps a direction and a turn code to a new direction; ReanchorTurnedText
 * rebuilds anchor and far corner from two points.
 */
#include "model/document/kind_codes.h"
#include "objects/kinds/text_geometry.h"

#include <gtest/gtest.h>

namespace {

struct FarCornerCase {
    const char* label;
    int direction;
    double columnWidth;
    DesignPoint expected;
};

// Anchor (100, 100); text of 4 characters measuring 80 x 16 with spacing 2.
TEST(TextGeometry, FarCornerFollowsTheDirection) {
    // Three gaps of 2 add 6 along the run. Flat: 100 + 80 + 6 = 186 across and 100 - 16 = 84 up;
    // turned: 100 - 16 = 84 and 100 - 80 - 6 = 14; stacked: the column width gives 120, and four
    // cells of 16 plus 6 give 30.
    const FarCornerCase cases[] = {
        {"left", kTextLeft, 0.0, {100 + 80 + 6, 100 - 16}},
        {"right", kTextRight, 0.0, {100 + 80 + 6, 100 - 16}},
        {"up", kTextUp, 0.0, {100 - 16, 100 - 80 - 6}},
        {"down", kTextDown, 0.0, {100 - 16, 100 - 80 - 6}},
        {"stacked", kTextStacked, 20.0, {100 + 20, 100 - 4 * 16 - 6}},
    };
    for (const FarCornerCase& c : cases) {
        SCOPED_TRACE(c.label);
        const DesignPoint corner = TextFarCorner(DesignPoint{100, 100}, c.direction,
                                                 DesignPoint{80, 16}, 4, 2.0, c.columnWidth);
        EXPECT_DOUBLE_EQ(corner.x, c.expected.x);
        EXPECT_DOUBLE_EQ(corner.y, c.expected.y);
    }
}

TEST(TextGeometry, EmptyTextAddsNoSpacing) {
    // With no characters there are no gaps, so spacing 5 adds nothing: x stays 10 and y is 10 - 16
    // = -6.
    const DesignPoint corner =
        TextFarCorner(DesignPoint{10, 10}, kTextRight, DesignPoint{0, 16}, 0, 5.0, 0.0);
    EXPECT_DOUBLE_EQ(corner.x, 10.0);
    EXPECT_DOUBLE_EQ(corner.y, -6.0);
}

struct TurnCase {
    int direction;
    TurnDirection code;
    int expected;
};

TEST(TextGeometry, TurningChangesDirectionUnlessMirrored) {
    // Mirroring leaves each direction in these rows as it was.
    const TurnCase cases[] = {
        {kTextStacked, TurnDirection::kRight, kTextUp},
        {kTextUp, TurnDirection::kLeft, kTextRight},
        {kTextDown, TurnDirection::kRight, kTextRight},
        {kTextRight, TurnDirection::kRight, kTextUp},
        {kTextLeft, TurnDirection::kLeft, kTextUp},
        {kTextRight, TurnDirection::kMirror, kTextRight},
        {kTextUp, TurnDirection::kMirror, kTextUp},
        {kTextStacked, TurnDirection::kMirror, kTextStacked},
    };
    for (const TurnCase& c : cases) {
        EXPECT_EQ(TurnedTextDirection(c.direction, c.code), c.expected)
            << "direction " << c.direction << " code " << static_cast<int>(c.code);
    }
}

TEST(TextGeometry, ReanchoringPutsTheAnchorAtTheStartingCorner) {
    const DesignPoint first{148, 52};
    const DesignPoint second{132, 132};
    // Turned up, the anchor takes the first point's x and the second's y, (148,132); flat, it is
    // the second point itself.
    const TurnedTextBox turned = ReanchorTurnedText(first, second, kTextUp);
    EXPECT_EQ(turned.anchor, (DesignPoint{148, 132}));
    EXPECT_EQ(turned.farCorner, (DesignPoint{132, 52}));
    const TurnedTextBox flat = ReanchorTurnedText(first, second, kTextRight);
    EXPECT_EQ(flat.anchor, (DesignPoint{132, 132}));
    EXPECT_EQ(flat.farCorner, (DesignPoint{148, 52}));
}

} // namespace
