/*
 * Checks that the view's partial repaints, from RefreshPicture, give the same image as a full
 * repaint, from RepaintAll through FullPicture, after hovering, selecting, dragging, banding,
 * deleting, changing tools, leaving the view, and inserting or deleting cards. The fixture builds
 * one card of overlapping boxes, ellipses, hatched polygons, a slanted line and a text at zoom 2
 * with the grid shown, then paints it whole. Each test drives mouse events or commands, refreshes,
 * and compares that picture with a full one. CountingBox also lets a test count how often an
 * object is drawn, and the last test samples the page and the grey around it.
 */
#include "view_fixture.h"

#include "base/services/process_hooks.h"
#include "base/services/user_messages.h"
#include "model/document/command_ids.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_line.h"
#include "objects/kinds/draw_polygon.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"
#include "ui/view/view_geometry.h"

#include <QScrollBar>

#include <random>

namespace {

// Counts its paints; drawn as a filled square so that it shows.
class CountingBox : public CDrawSquare {
public:
    // The counter stays owned by the test and must outlive the box; the box only increments it.
    CountingBox(COrvikDoc* card, int* paintCount)
        : CDrawSquare(card, kKindRectangle), paints(paintCount) {}
    void Draw(CContext& context, ObjectDrawMode mode) override {
        // Counts every Draw call, so a test can tell whether a repaint reached this object.
        ++*paints;
        CDrawSquare::Draw(context, mode);
    }

private:
    int* paints;
};

class ViewPaintingTest : public ViewTest {
protected:
    // Scroll is reset at zoom 1 before zoom 2 is set, and the grid is switched on, so every test
    // starts from the same position and drawing.
    ViewPaintingTest() {
        view->SetZoom(1.0);
        view->SetScrollPosition(0, 0, true);
        Card().options.showGrid = true;
        view->SetZoom(2.0);
        // Hatched fills show whether each shape's hatch starts where a
        // whole repaint starts it, whatever was drawn before.
        const auto hatch = static_cast<std::uint16_t>(Card().options.fillStyles.Add(
            std::make_unique<ListOfFillStyles>(3, CmykColour(0x00FF0000)), -1));
        // Twelve 40 by 25 shapes, 23 apart across and 7 down, so neighbours overlap: i = 0 spans
        // (20,30) to (60,55) and i = 11 spans (273,107) to (313,132). Odd i are ellipses, and i =
        // 0, 3, 6, 9 are hatched.
        for (int i = 0; i < 12; ++i) {
            auto box =
                std::make_unique<CDrawSquare>(&Card(), i % 2 ? kKindEllipse : kKindRectangle);
            box->SetCornerA(DesignPoint{20.0 + 23 * i, 30.0 + 7 * i});
            box->SetCornerB(DesignPoint{box->CornerA().x + 40, box->CornerA().y + 25});
            box->fillStyle = i % 3 == 0 ? hatch : 0;
            Card().Add(std::move(box));
            // Adds a hatched triangle for i = 1, 5 and 9, e.g. at (50,70) for i = 1, below the
            // shape of the same i.
            if (i % 4 == 1) {
                auto polygon = std::make_unique<CDrawPolygon>(&Card());
                polygon->SetCornerA(DesignPoint{27.0 + 23 * i, 63.0 + 7 * i});
                polygon->vertices = {{0, 0, 0, 0}, {31, 0, 0, 2}, {16, 23, 0, 1}};
                polygon->fillStyle = hatch;
                polygon->NormaliseOrigin();
                Card().Add(std::move(polygon));
            }
        }
        // The line runs from (10,150) to (280,20), so it crosses most of the shapes on a slant.
        auto line = std::make_unique<CDrawLine>(&Card(), kKindLine);
        line->SetCornerA(DesignPoint{10, 150});
        line->SetCornerB(DesignPoint{280, 20});
        Card().Add(std::move(line));
        // The text is added last, so later tests find it as Objects().back().
        auto text = std::make_unique<CDrawText>(&Card());
        text->text = QStringLiteral("名片 Corvessa");
        text->SetCornerA(DesignPoint{60, 120});
        text->SetAwaitingFirstPoint(false);
        Card().Add(std::move(text));
        // Paints everything once, so the first RefreshPicture only has to paint what changed since
        // then.
        view->RepaintAll();
    }

    // What a view that paints everything at once shows for the same card.
    QImage FullPicture() { return QImage(view->RepaintAll()); }
};

TEST_F(ViewPaintingTest, PartialRepaintsGiveThePictureOfAFullOne) {
    // Takes any pending repaint first, so the later comparisons only cover the change that each
    // event makes.
    view->RefreshPicture();
    // Select, hover, move and band: each repaints only what the card says
    // changed.
    Send(QEvent::MouseMove, {60, 45});
    view->RefreshPicture();
    // (45,42) lies inside both shape 0 and shape 1, which overlap there.
    Click({45, 42});
    view->RefreshPicture();
    Send(QEvent::MouseButtonPress, {45, 42});
    // Moves in six steps of (7,5) while the button is down, ending at (87,72), where the button is
    // released.
    for (int step = 1; step <= 6; ++step) {
        Send(QEvent::MouseMove, {45.0 + 7 * step, 42.0 + 5 * step});
        const QImage partial = view->RefreshPicture();
        ASSERT_EQ(partial, FullPicture()) << "step " << step;
    }
    Send(QEvent::MouseButtonRelease, {87, 72});
    // Pressing at (250,140) and moving up and left to (150,100) gives a rectangle whose first
    // corner is below and right of its second; the picture is compared both while dragging and
    // after release.
    Send(QEvent::MouseButtonPress, {250, 140});
    Send(QEvent::MouseMove, {150, 100});
    const QImage banding = view->RefreshPicture();
    EXPECT_EQ(banding, FullPicture());
    Send(QEvent::MouseButtonRelease, {150, 100});
    const QImage afterBand = view->RefreshPicture();
    EXPECT_EQ(afterBand, FullPicture());
    // Deletes whatever the drag leaves selected, so the area the deleted objects covered must be
    // repainted to match.
    view->OnCommand(kCommandDelete);
    const QImage afterDelete = view->RefreshPicture();
    EXPECT_EQ(afterDelete, FullPicture());
}

// Choosing a tool ends the selection; the handles of what was selected go
// with it, whatever the zoom. The drawn shape is then selected alone.
TEST_F(ViewPaintingTest, HandlesOfWhatLeavesTheSelectionAreRepaintedAway) {
    // Zooms 2, 1, 0.5 and 0.25 give handles of the same pixel size over a card drawn at different
    // scales.
    for (const double zoom : {2.0, 1.0, 0.5, 0.25}) {
        SCOPED_TRACE(zoom);
        view->SetZoom(zoom);
        view->SetScrollPosition(0, 0, true);
        view->RepaintAll();
        CDrawingObject* text = Card().Objects().back().get();
        const DesignRect box = text->Box().Normalised();
        // Clicks the centre of the text's normalised box, so the click lands on it whatever order
        // its corners were set in.
        Click({(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2});
        ASSERT_EQ(Card().SoleSelection(), text);
        view->RefreshPicture();
        view->OnCommand(kCommandRectangleTool);
        const QImage toolChosen = view->RefreshPicture();
        EXPECT_EQ(toolChosen, FullPicture());
        // With the rectangle tool this drag draws a new shape, which becomes the last object and
        // the sole selection.
        Drag({150, 180}, {200, 220});
        const QImage drawn = view->RefreshPicture();
        EXPECT_EQ(drawn, FullPicture());
        EXPECT_EQ(Card().SoleSelection(), Card().Objects().back().get());
        // Returns to the edit tool and deletes the drawn shape, so each zoom starts from the same
        // card.
        view->OnCommand(kCommandEditTool);
        Card().Delete(Card().Objects().back().get());
    }
}

// The dotted frame of the object under the pointer belongs to the edit tool
// and to the pointer: another tool, or the pointer leaving the view, takes it
// away.
TEST_F(ViewPaintingTest, TheMarkOfTheObjectUnderThePointerGoesWithTheToolOrThePointer) {
    CDrawingObject* text = Card().Objects().back().get();
    const DesignRect box = text->Box().Normalised();
    const DesignPoint centre{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2};
    Send(QEvent::MouseMove, centre);
    ASSERT_EQ(Card().PointedObject(), text);
    view->RefreshPicture();
    view->OnCommand(kCommandRectangleTool);
    EXPECT_EQ(Card().PointedObject(), nullptr);
    const QImage toolChosen = view->RefreshPicture();
    EXPECT_EQ(toolChosen, FullPicture());

    view->OnCommand(kCommandEditTool);
    Send(QEvent::MouseMove, centre);
    ASSERT_EQ(Card().PointedObject(), text);
    view->RefreshPicture();
    // The Leave event goes to the viewport, the widget a Qt scroll area gives its mouse events to.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view->viewport(), &leave);
    EXPECT_EQ(Card().PointedObject(), nullptr);
    const QImage left = view->RefreshPicture();
    EXPECT_EQ(left, FullPicture());
}

// The card menu's insert and delete change the active card; the view shows
// the card that is active, at its own zoom and scroll position.
TEST_F(ViewPaintingTest, TheViewShowsTheActiveCardAfterACardIsInsertedOrDeleted) {
    view->RefreshPicture();
    // Inserting makes the new, empty card at index 1 the active one.
    design.OnInsertCard();
    ASSERT_EQ(design.ActiveIndex(), 1);
    ASSERT_TRUE(Card().Objects().empty());
    const QImage inserted = view->RefreshPicture();
    EXPECT_EQ(inserted, FullPicture());
    // The horizontal scroll value of the new card must be its page margin plus its own origin x.
    const int margin = PageMargin(Card().details);
    EXPECT_EQ(view->horizontalScrollBar()->value(),
              margin + static_cast<int>(Card().transform.origin.x));

    // The picture of the empty card is kept, to be compared with the view after the delete.
    const QImage empty = view->RefreshPicture();
    design.SelectCard(0);
    view->RefreshPicture();
    // The hook answers yes to the question that deleting a card asks, for as long as it is in
    // scope.
    const ScopedHook<UserQuestionHandler> yes(&ProcessHooks::userQuestion,
                                              [](const QString&) { return true; });
    // Card 0 is active and is deleted, leaving only the inserted empty card, so the view must show
    // exactly the picture kept above.
    design.OnDeleteCard();
    ASSERT_EQ(design.CardCount(), 1);
    const QImage afterDelete = view->RefreshPicture();
    EXPECT_EQ(afterDelete, empty);
}

// An area repainted across the outline of an ellipse or a slanted line
// gives the pixels of the whole outline: the objects of an area are drawn
// whole, as the painter rounds an outline cut at a clip's edge otherwise.
TEST_F(ViewPaintingTest, AreasCuttingOutlinesGiveTheWholeOutline) {
    // A zoom of 0.94 with a scroll of (-10,-10) puts design coordinates between pixels, where an
    // outline cut at a clip edge would round otherwise.
    view->SetZoom(0.94);
    view->SetScrollPosition(-10, -10, true);
    const auto hatch = static_cast<std::uint16_t>(Card().options.fillStyles.Add(
        std::make_unique<ListOfFillStyles>(2, CmykColour(0x00FF0000)), -1));
    std::vector<std::uint16_t> pens;
    // Five styles by four thicknesses give 20 pens, which the ellipses use in turn through i % 20.
    for (int style = 0; style <= 4; ++style) {
        for (const int thickness : {0, 762, 3000, 8000}) {
            pens.push_back(static_cast<std::uint16_t>(Card().options.styles.Add(
                std::make_unique<ListOfStyles>(style, thickness, CmykColour(0x00FF0000)), -1)));
        }
    }
    // The fixed seed gives the same layout on every run: x within 0 to 560, y within 0 to 280
    // because of the halving.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(0.0, 560.0);
    std::uniform_real_distribution<double> size(10.0, 110.0);
    std::vector<CDrawingObject*> markers;
    // One hundred ellipses of 10 to 110 units each side, every odd one hatched, each followed by a
    // marker of 2.5 to 27.5 units.
    for (int i = 0; i < 100; ++i) {
        auto ellipse = std::make_unique<CDrawSquare>(&Card(), kKindEllipse);
        ellipse->fillStyle = i % 2 ? hatch : 0;
        ellipse->lineStyle = pens[static_cast<std::size_t>(i) % pens.size()];
        ellipse->SetCornerA(DesignPoint{place(random), place(random) / 2});
        ellipse->SetCornerB(DesignPoint{ellipse->CornerA().x + size(random), ellipse->CornerA().y + size(random)});
        Card().Add(std::move(ellipse));
        auto marker = std::make_unique<CDrawSquare>(&Card(), kKindRectangle);
        marker->SetCornerA(DesignPoint{place(random), place(random) / 2});
        marker->SetCornerB(DesignPoint{marker->CornerA().x + size(random) / 4, marker->CornerA().y + size(random) / 4});
        markers.push_back(Card().Add(std::move(marker)));
    }
    view->RepaintAll();
    for (CDrawingObject* marker : markers) {
        // Invalidating a marker repaints only its small area, which may cut through the outlines
        // of the ellipses around it.
        marker->Invalidate(RepaintErase::kErase);
        const QImage partial = view->RefreshPicture();
        ASSERT_EQ(partial, FullPicture())
            << "marker at " << marker->CornerA().x << ", " << marker->CornerA().y;
    }
}

TEST_F(ViewPaintingTest, OnlyObjectsThatMeetTheAreaArePainted) {
    int farPaints = 0;
    int nearPaints = 0;
    // The far box spans (250,120) to (290,150) and the near box spans (20,120) to (60,150), so
    // their areas do not meet.
    auto far = std::make_unique<CountingBox>(&Card(), &farPaints);
    far->SetCornerA(DesignPoint{250, 120});
    far->SetCornerB(DesignPoint{290, 150});
    Card().Add(std::move(far));
    auto near = std::make_unique<CountingBox>(&Card(), &nearPaints);
    near->SetCornerA(DesignPoint{20, 120});
    near->SetCornerB(DesignPoint{60, 150});
    CDrawingObject* nearBox = Card().Add(std::move(near));
    view->RepaintAll();
    ASSERT_EQ(farPaints, 1);
    ASSERT_EQ(nearPaints, 1);
    // Repaints only the near box's area; the far box's counter staying at 1 shows it was skipped.
    nearBox->Invalidate(RepaintErase::kErase);
    view->RefreshPicture();
    EXPECT_EQ(nearPaints, 2);
    EXPECT_EQ(farPaints, 1) << "an object far from the repainted area is not drawn";
}

TEST_F(ViewPaintingTest, ThePageShowsItsFacesAndTheGreyAroundThem) {
    // At zoom 0.5 with a scroll of (-95,-95), PixelOf maps each design point to its pixel in the
    // picture.
    view->SetZoom(0.5);
    view->SetScrollPosition(-95, -95, true);
    const QImage picture = view->RefreshPicture();
    // The grey (192,192,192) is expected left of the page and at x = 475 between the faces; white
    // is expected at (700,250) on the page.
    const auto grey = qRgb(0xC0, 0xC0, 0xC0);
    EXPECT_EQ(picture.pixel(PixelOf({-50, 100})), grey) << "left of the page";
    EXPECT_EQ(picture.pixel(PixelOf({475, 100})), grey) << "between the faces";
    EXPECT_EQ(picture.pixel(PixelOf({700, 250})), qRgb(255, 255, 255)) << "on the page";
}

} // namespace
