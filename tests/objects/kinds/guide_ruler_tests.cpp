/*
 * Tests for guide rulers, lines across the whole card at one x or one y. They cover the label in
 * the card's units, hit tests along the entire line, exclusion from area selection, the RULER
 * element, how drawing stretches a guide across the view, the placing tool, and page rendering.
 * AddGuide sets only the coordinate across the line and adds the guide to the card. Paint draws
 * one guide into a white 400×300 image at a chosen scale and origin.
 */
#include "element_round_trip.h"
#include "support/recording_owner.h"

#include "base/graphics/device_context.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_ruler.h"
#include "render/context/card_renderer.h"
#include "render/context/context.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

class GuideRulerTest : public ::testing::Test {
protected:
    CDrawRuler* AddGuide(int horizontal, double position) {
        auto guide = std::make_unique<CDrawRuler>(&card, horizontal);
        DesignPoint at = guide->CornerA();
        (horizontal != 0 ? at.y : at.x) = position;
        guide->SetCornerA(at);
        guide->SetCornerB(at);
        return static_cast<CDrawRuler*>(card.Add(std::move(guide)));
    }

    // The guide drawn into a white image at `scale` pixels per unit with
    // design (originX, originY) at the top-left pixel.
    QImage Paint(CDrawRuler& guide, ObjectDrawMode mode, double scale = 1.0,
                 DesignPoint origin = {0, 0}) {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        DeviceContext device(image);
        DesignTransform transform;
        transform.scale = scale;
        transform.origin = origin;
        CContext context(device, transform);
        guide.Draw(context, mode);
        return image;
    }

    RecordingOwner owner;
    COrvikDoc card{&owner};
};

TEST_F(GuideRulerTest, LabelIsThePositionInTheCardsUnits) {
    struct Case {
        int units;
        const char* label;
    };
    // 250 units is 50 mm at 5 units per millimetre, and 50/25.4 ≈ 1.97 inches, shown as "2.0".
    // Units code 2 shows the raw 250.0.
    for (const Case& c :
         {Case{kUnitsMillimetres, "50.0"}, Case{kUnitsInches, "2.0"}, Case{2, "250.0"}}) {
        card.options.units = c.units;
        CDrawRuler* horizontal = AddGuide(1, 250);
        EXPECT_EQ(horizontal->Label(), QString::fromLatin1(c.label)) << c.units;
        CDrawRuler* vertical = AddGuide(0, 250);
        // Moving a vertical guide along its length leaves its label unchanged; only x counts.
        vertical->SetCornerA(DesignPoint{vertical->CornerA().x, 17});
        EXPECT_EQ(vertical->Label(), QString::fromLatin1(c.label)) << c.units;
    }
}

TEST_F(GuideRulerTest, AGuideIsAnEndlessLineForPickingAndBoxTests) {
    CDrawRuler* horizontal = AddGuide(1, 250);
    CDrawRuler* vertical = AddGuide(0, 80);
    // Far along the line, nowhere near the label or the stored box.
    EXPECT_DOUBLE_EQ(horizontal->DistanceTo(DesignPoint{5000, 253}), 3.0);
    EXPECT_DOUBLE_EQ(horizontal->DistanceTo(DesignPoint{-900, 250}), 0.0);
    EXPECT_DOUBLE_EQ(vertical->DistanceTo(DesignPoint{78, -4000}), 2.0);

    // A box whose top or bottom edge lies on y=250 touches the guide; one starting at 251 does
    // not.
    EXPECT_TRUE(horizontal->TouchesBox(DesignRect(900, 250, 1000, 260)));
    EXPECT_TRUE(horizontal->TouchesBox(DesignRect(900, 240, 1000, 250)));
    EXPECT_FALSE(horizontal->TouchesBox(DesignRect(0, 251, 1000, 400)));
    EXPECT_TRUE(vertical->TouchesBox(DesignRect(80, 900, 81, 901)));
    EXPECT_FALSE(vertical->TouchesBox(DesignRect(81, 0, 200, 100)));

    // On the line the cursor is kTop for horizontal guides and kRight for vertical ones. HandleAt
    // gives kNone even on the line, so guides offer no handles.
    EXPECT_EQ(horizontal->EditCursorAt(DesignPoint{3000, 250}), HandleCode::kTop);
    EXPECT_EQ(vertical->EditCursorAt(DesignPoint{80, 3000}), HandleCode::kRight);
    EXPECT_EQ(horizontal->EditCursorAt(DesignPoint{3000, 251}), HandleCode::kNone);
    EXPECT_EQ(horizontal->HandleAt(DesignPoint{0, 250}), HandleCode::kNone);
    EXPECT_TRUE(horizontal->IsGuideRuler());
    EXPECT_EQ(horizontal->KindCode(), kKindRuler);
    EXPECT_EQ(horizontal->KindName(), QStringLiteral("Ruler"));
    EXPECT_EQ(horizontal->ToolCommandId(), kCommandHorizontalRulerTool);
    EXPECT_EQ(vertical->ToolCommandId(), kCommandVerticalRulerTool);
}

// An area that fully holds both guides still selects neither.
TEST_F(GuideRulerTest, SelectionByAreaNeverTakesAGuide) {
    AddGuide(1, 50);
    AddGuide(0, 50);
    card.SelectInArea(DesignRect(0, 0, 100, 100));
    EXPECT_EQ(card.SelectionCount(), 0);
}

TEST_F(GuideRulerTest, WritesNamePositionAndOrientationAndReadsAtTheStoredPosition) {
    CDrawRuler* guide = AddGuide(0, 125);
    guide->SetName(QStringLiteral("边"));
    guide->SetCornerA(DesignPoint{guide->CornerA().x, 40});
    const QByteArray bytes = ElementBytes(*guide);
    // The guide at (125,40) is written as pos='25,8', a fifth of design units.
    EXPECT_TRUE(bytes.contains("<RULER name='边' pos='25,8' horizontal='0'/>")) << bytes.data();

    // Built as horizontal, the reader takes its orientation from the element's horizontal='0'.
    CDrawRuler read(&card, 1);
    EXPECT_EQ(ReadFirstElement(read, bytes), QStringLiteral("RULER"));
    EXPECT_EQ(read.horizontal, 0);
    EXPECT_EQ(read.Name(), QStringLiteral("边"));
    EXPECT_EQ(read.CornerA(), (DesignPoint{125, 40}));
    EXPECT_EQ(read.CornerB(), read.CornerA());
    EXPECT_EQ(ElementBytes(read), bytes);
}

// Drawing resets the corners whatever was stored. With origin x=-20 the horizontal guide runs from
// the device's left edge, -20, to 350, which is the page width 200 plus 150.
TEST_F(GuideRulerTest, DrawingReachesFromTheDevicesEdgeTo150UnitsBeyondThePage) {
    card.details.pageWidth = 200;
    card.details.pageHeight = 100;
    CDrawRuler* horizontal = AddGuide(1, 60);
    horizontal->SetCornerA(DesignPoint{170, horizontal->CornerA().y}); // whatever the file stored
    const QImage image = Paint(*horizontal, ObjectDrawMode::kSelected, 1.0, DesignPoint{-20, 0});
    EXPECT_EQ(horizontal->CornerA(), (DesignPoint{-20, 60}));
    EXPECT_EQ(horizontal->CornerB(), (DesignPoint{350, 60}));
    // Solid grey across, beyond the label at the left end.
    const QRgb grey = qRgb(0x80, 0x80, 0x80);
    // At scale 1 pixel x is design x + 20. Pixel 369 is design 349 and still on the line; pixel
    // 371 is design 351, past its end.
    EXPECT_EQ(image.pixel(200, 60), grey);
    EXPECT_EQ(image.pixel(369, 60), grey);
    EXPECT_EQ(image.pixel(371, 60), qRgb(255, 255, 255));
    EXPECT_LT(horizontal->labelBox.y2, 60.0);
    EXPECT_GT(horizontal->labelBox.x2, -20.0);

    // At scale 2 the vertical guide at x=90 lies on pixel column 180. It starts at y=10, which is
    // pixel 20, and ends at 250, the page height 100 plus 150.
    CDrawRuler* vertical = AddGuide(0, 90);
    const QImage dotted = Paint(*vertical, ObjectDrawMode::kNormal, 2.0);
    // Below the top ruler bar of the view: from pixel 20 down.
    EXPECT_EQ(vertical->CornerA(), (DesignPoint{90, 10}));
    EXPECT_EQ(vertical->CornerB(), (DesignPoint{90, 250}));
    int lightGrey = 0;
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(dotted.pixel(180, y), qRgb(255, 255, 255)) << y;
    }
    // In normal mode the guide is drawn in light grey, dotted, so only part of the 280 pixels
    // match.
    for (int y = 20; y < 300; ++y) {
        lightGrey += dotted.pixel(180, y) == qRgb(0xC8, 0xC8, 0xC8) ? 1 : 0;
    }
    // Dotted: about every other pixel.
    EXPECT_GT(lightGrey, 60);
    EXPECT_LT(lightGrey, 240);
}

// The horizontal tool follows the pointer, keeping x at 0 and taking the pointer's y. Each left
// click adds a guide at that y as a separate undo step, so StepBack removes only the second.
TEST_F(GuideRulerTest, TheToolFollowsThePointerAndPlacesAGuidePerClick) {
    CDrawRuler tool(&card, 1);
    tool.OnPointerMove(DesignPoint{30, 75}, DesignPoint{30, 75}, PointerModifiers{});
    EXPECT_EQ(tool.CornerA(), (DesignPoint{0, 75}));
    tool.OnPointerMove(DesignPoint{90, 80}, DesignPoint{90, 80}, PointerModifiers{});
    EXPECT_EQ(tool.CornerA().y, 80);

    tool.OnLeftDown(DesignPoint{90, 80}, DesignPoint{90, 80}, PointerModifiers{});
    tool.OnLeftDown(DesignPoint{10, 120}, DesignPoint{10, 120}, PointerModifiers{});
    ASSERT_EQ(card.Objects().size(), 2u);
    EXPECT_EQ(card.Objects()[0]->KindCode(), kKindRuler);
    EXPECT_EQ(card.Objects()[0]->CornerA().y, 80);
    EXPECT_EQ(card.Objects()[1]->CornerA().y, 120);
    // Each click is an action of its own.
    card.StepBack();
    ASSERT_EQ(card.Objects().size(), 1u);
    EXPECT_EQ(card.Objects()[0]->CornerA().y, 80);
}

// A 200×100 page rendered at scale 1 with a guide at y=50 must show more than 50 marked pixels in
// row 50.
TEST_F(GuideRulerTest, ExportedPicturesShowGuides) {
    card.details.pageWidth = 200;
    card.details.pageHeight = 100;
    AddGuide(1, 50);
    const QImage page = RenderCardPage(card, 1.0);
    ASSERT_FALSE(page.isNull());
    int marked = 0;
    for (int x = 0; x < page.width(); ++x) {
        marked += page.pixel(x, 50) != qRgb(255, 255, 255) ? 1 : 0;
    }
    EXPECT_GT(marked, 50);
}

} // namespace
