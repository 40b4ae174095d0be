/*
 * Drives the view with mouse presses, moves, releases and keys to check drawing, band and click
 * selection, moving, resizing, deleting, the right-click menu, the pointer readout and a design's
 * way to its file and back. Boxes come onto the card unselected through AddBox, and BoxOf reads
 * the box at a given index in card order. Most tests take each gesture back with undo, which
 * checks that the gesture was a single step. Snapping is on from the base fixture, and the points
 * used are multiples of 5 or sit 2 units inside an edge.
 */
#include "view_fixture.h"

#include "editing/tools/edit_tool.h"
#include "model/design_format/design_file.h"
#include "model/document/command_ids.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_square.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Boxes are drawn without fill, so clicks go near their outlines: 2 units
// inside the left edge.
class ViewInputTest : public ViewTest {
protected:
    ViewInputTest() {
        view->SetZoom(1.0);
        view->SetScrollPosition(0, 0, true);
    }
    // Adds a box of the given kind, a rectangle by default, without selecting it, and returns the
    // card's pointer to it.
    CDrawingObject* AddBox(DesignRect box, ObjectKind kind = kKindRectangle) {
        auto square = std::make_unique<CDrawSquare>(&Card(), kind);
        square->SetCornerA(DesignPoint{box.x1, box.y1});
        square->SetCornerB(DesignPoint{box.x2, box.y2});
        return Card().Add(std::move(square));
    }
    DesignRect BoxOf(std::size_t index) { return Card().Objects().at(index)->Box(); }
};

TEST_F(ViewInputTest, DrawnRectangleMovesAndUndoesStepByStep) {
    view->OnCommand(kCommandRectangleTool);
    Drag({100, 50}, {200, 120});
    ASSERT_EQ(Card().Objects().size(), 1u);
    const DesignRect drawn(100, 50, 200, 120);
    EXPECT_EQ(BoxOf(0), drawn);
    // After one rectangle is drawn, the edit tool is current again.
    EXPECT_EQ(Card().CurrentTool()->KindCode(), kKindEditTool);

    Click({150, 85});
    EXPECT_EQ(Card().SelectionCount(), 1);
    Drag({150, 85}, {200, 115});
    // The drag moves the box by (50, 30): from (100,50,200,120) to (150,80,250,150).
    const DesignRect moved(150, 80, 250, 150);
    EXPECT_EQ(BoxOf(0), moved);
    EXPECT_TRUE(design.IsModified());

    view->OnCommand(kCommandUndo);
    ASSERT_EQ(Card().Objects().size(), 1u);
    EXPECT_EQ(BoxOf(0), drawn) << "the first undo takes the move back";
    // Undo goes back one step at a time, first the move and then the drawing, and redo replays
    // them in the same order.
    view->OnCommand(kCommandUndo);
    EXPECT_TRUE(Card().Objects().empty()) << "the second takes the drawing back";
    CommandState state;
    view->UpdateCommand(kCommandRedo, state);
    EXPECT_TRUE(state.enabled);
    view->OnCommand(kCommandRedo);
    ASSERT_EQ(Card().Objects().size(), 1u);
    EXPECT_EQ(BoxOf(0), drawn);
    view->OnCommand(kCommandRedo);
    EXPECT_EQ(BoxOf(0), moved);
}

TEST_F(ViewInputTest, BandSelectsWhatItTouchesAndDeleteRemovesIt) {
    AddBox({100, 50, 150, 100});
    AddBox({200, 50, 250, 100});
    AddBox({400, 50, 450, 100});
    // The band ends on the second box's edge: touching is enough.
    Drag({80, 30}, {200, 120});
    // The selection follows the order of the objects on the card.
    ASSERT_EQ(Card().SelectionCount(), 2);
    EXPECT_EQ(Card().Selection()[0], Card().Objects()[0].get());
    EXPECT_EQ(Card().Selection()[1], Card().Objects()[1].get());
    view->OnCommand(kCommandDelete);
    ASSERT_EQ(Card().Objects().size(), 1u);
    // Delete removes both selected boxes, and one undo brings both back.
    EXPECT_EQ(BoxOf(0), (DesignRect{400, 50, 450, 100}));
    view->OnCommand(kCommandUndo);
    EXPECT_EQ(Card().Objects().size(), 3u);
}

TEST_F(ViewInputTest, ATinyBandSelectsNothing) {
    AddBox({100, 50, 150, 100});
    // A press and release at the same empty point makes a band of no size, which selects nothing.
    Click({300, 200});
    EXPECT_EQ(Card().SelectionCount(), 0);
}

TEST_F(ViewInputTest, ControlOrShiftClickTogglesAndAPlainClickKeepsTheSelection) {
    CDrawingObject* first = AddBox({100, 50, 150, 100});
    CDrawingObject* second = AddBox({200, 50, 250, 100});
    for (const Qt::KeyboardModifier toggle : {Qt::ControlModifier, Qt::ShiftModifier}) {
        SCOPED_TRACE(toggle == Qt::ControlModifier ? "Ctrl" : "Shift");
        Click({102, 75});
        // Each round starts with a plain click on the first box. A toggled click then adds the
        // second box as the last one selected.
        Click({202, 75}, toggle);
        ASSERT_EQ(Card().SelectionCount(), 2);
        EXPECT_EQ(Card().Selection().back(), second);
        // A toggled click on a box that is already selected removes it, and one more toggled click
        // adds it back as the last.
        Click({102, 75}, toggle);
        ASSERT_EQ(Card().SelectionCount(), 1);
        EXPECT_EQ(Card().Selection().front(), second);
        Click({102, 75}, toggle);
        ASSERT_EQ(Card().SelectionCount(), 2);
        EXPECT_EQ(Card().Selection().back(), first);
        // A plain click on one of several keeps them and makes it the last.
        Click({202, 75});
        ASSERT_EQ(Card().SelectionCount(), 2);
        EXPECT_EQ(Card().Selection().back(), second);
        // A plain click elsewhere clears them.
        Click({600, 200});
        EXPECT_EQ(Card().SelectionCount(), 0);
    }
}

TEST_F(ViewInputTest, DraggingSeveralMovesThemAllAsOneStep) {
    AddBox({100, 50, 150, 100});
    AddBox({200, 50, 250, 100});
    // Ctrl+A selects every object on the card.
    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(Card().SelectionCount(), 2);
    // Both boxes move by (20, 20), and one undo takes back both moves.
    Drag({102, 75}, {122, 95});
    EXPECT_EQ(BoxOf(0), (DesignRect{120, 70, 170, 120}));
    EXPECT_EQ(BoxOf(1), (DesignRect{220, 70, 270, 120}));
    view->OnCommand(kCommandUndo);
    EXPECT_EQ(BoxOf(0), (DesignRect{100, 50, 150, 100}));
    EXPECT_EQ(BoxOf(1), (DesignRect{200, 50, 250, 100}));
}

TEST_F(ViewInputTest, AResizeByHandleUndoesOnItsOwn) {
    AddBox({100, 50, 200, 100});
    // The click selects the box, and the drag that follows moves it by (20, 10).
    Click({102, 75});
    Drag({102, 75}, {122, 85});
    const DesignRect moved(120, 60, 220, 110);
    ASSERT_EQ(BoxOf(0), moved);
    // The bottom-right handle lies just outside the corner.
    ASSERT_EQ(Card().Objects()[0]->HandleAt({223, 113}), HandleCode::kBottomRight);
    // The press is 3 units beyond the corner at (220,110), and that offset is kept: the release at
    // (253,143) puts the corner at (250,140).
    Send(QEvent::MouseButtonPress, {223, 113});
    Send(QEvent::MouseMove, {253, 143});
    Send(QEvent::MouseButtonRelease, {253, 143});
    EXPECT_EQ(BoxOf(0), (DesignRect{120, 60, 250, 140}));
    view->OnCommand(kCommandUndo);
    // Two undos take back the resize and then the move.
    EXPECT_EQ(BoxOf(0), moved) << "only the resize is taken back";
    view->OnCommand(kCommandUndo);
    EXPECT_EQ(BoxOf(0), (DesignRect{100, 50, 200, 100}));
}

TEST_F(ViewInputTest, RightClickOpensTheMenuOfTheSelection) {
    AddBox({100, 50, 150, 100});
    Send(QEvent::MouseButtonPress, {102, 75}, Qt::RightButton);
    Send(QEvent::MouseButtonRelease, {102, 75}, Qt::RightButton);
    // The right click on the box selects it.
    EXPECT_EQ(Card().SelectionCount(), 1);
    // The strings are matched exactly, with the tab and key shown in the delete entry.
    QMenu* menu = view->OpenContextMenu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.front()->text(), QStringLiteral("取消编组"));
    QAction* remove = nullptr;
    for (QAction* action : actions) {
        if (action->text() == QStringLiteral("删除\tDEL")) {
            remove = action;
        }
    }
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->isEnabled());
    // Triggering the menu's delete entry removes the selected box.
    remove->trigger();
    EXPECT_TRUE(Card().Objects().empty());
    menu->close();
}

TEST_F(ViewInputTest, PointerPositionIsReportedInMillimetres) {
    QSignalSpy positions(view.get(), &COrvikView::PointerPositionChanged);
    Send(QEvent::MouseMove, {100, 50});
    ASSERT_EQ(positions.size(), 1);
    // The point (100, 50) is reported as 20.0 by 10.0 mm, which is 5 units per millimetre.
    EXPECT_EQ(positions.front().at(0).toString(), QStringLiteral("20.0,10.0mm"));
}

TEST_F(ViewInputTest, ADesignDrawnInTheViewComesBackFromItsFile) {
    view->OnCommand(kCommandRectangleTool);
    Drag({100, 50}, {200, 120});
    view->OnCommand(kCommandEllipseTool);
    Drag({300, 60}, {380, 140});
    // The click on empty space clears the selection. The next click picks the rectangle by its
    // left edge, and the drag moves it by (10, 10), from (100,50,200,120) to (110,60,210,130).
    Click({600, 250});
    Click({102, 85});
    Drag({102, 85}, {112, 95});
    ASSERT_EQ(Card().Objects().size(), 2u);
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("drawn.dsn"));
    ASSERT_TRUE(SaveDesignFile(design, path));

    COrvikMultiDoc reopened;
    ASSERT_TRUE(LoadDesignFile(reopened, path));
    const COrvikDoc::ObjectList& objects = reopened.ActiveCard()->Objects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->KindCode(), kKindRectangle);
    // The reloaded file keeps the drawing order, the kinds and the moved box. The ellipse keeps
    // its drawn box.
    EXPECT_EQ(objects[0]->Box(), (DesignRect{110, 60, 210, 130}));
    EXPECT_EQ(objects[1]->KindCode(), kKindEllipse);
    EXPECT_EQ(objects[1]->Box(), (DesignRect{300, 60, 380, 140}));
}

} // namespace
