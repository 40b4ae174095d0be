// The block tools, arrange and clipboard commands of the design view, driven
// with real clicks and the view's command routing.
#include "view_fixture.h"

#include "editing/blocks/block_import.h"
#include "model/design_format/design_file.h"
#include "model/document/command_ids.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_square.h"
#include "support/command_id_printing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace {

// Fixture for the editing tests: zoom 1 with scrolling at 0,0, so each test starts from the same
// mapping of design points to viewport pixels.
class EditingCommandTest : public ViewTest {
protected:
    EditingCommandTest() {
        view->SetZoom(1.0);
        view->SetScrollPosition(0, 0, true);
    }
    // Puts a finished rectangle spanning the box's corners straight onto the card, leaves it
    // unselected, and returns the card's reference to it so later checks can read its box.
    CDrawingObject& AddRectangle(const DesignRect& box) {
        auto rectangle = std::make_unique<CDrawSquare>(&Card(), kKindRectangle);
        rectangle->SetCornerA(DesignPoint{box.x1, box.y1});
        rectangle->SetCornerB(DesignPoint{box.x2, box.y2});
        rectangle->SetAwaitingFirstPoint(false);
        return *Card().Add(std::move(rectangle));
    }
    // Fails the test when the view does not handle the command, and streams the command id into
    // that message; the caller reads the enabled and checked flags from the result.
    CommandState StateOf(CommandId command) {
        CommandState state;
        EXPECT_TRUE(view->UpdateCommand(command, state)) << command;
        return state;
    }
    // Press and release at the same point with the right button; Send records the pressed button
    // between the two events.
    void RightClick(DesignPoint at) {
        Send(QEvent::MouseButtonPress, at, Qt::RightButton);
        Send(QEvent::MouseButtonRelease, at, Qt::RightButton);
    }
};

// Grid snapping is on from the base fixture; all the points used here are multiples of 5.
TEST_F(EditingCommandTest, MoveBlockToolFollowsTheMouseAndARightClickPutsTheBlockBack) {
    CDrawingObject& box = AddRectangle(DesignRect(100, 100, 150, 150));
    ASSERT_TRUE(view->OnCommand(kCommandMoveBlock));
    EXPECT_TRUE(StateOf(kCommandMoveBlock).checked);
    EXPECT_FALSE(StateOf(kCommandEditTool).checked);
    // The two clicks frame (90,90) to (160,160), which encloses the box. The block then follows
    // the mouse from the second click: (260-160, 200-160) = (100, 40), so (100,100,150,150)
    // becomes (200,140,250,190).
    Click({90, 90});
    Send(QEvent::MouseMove, {160, 160});
    Click({160, 160});
    Send(QEvent::MouseMove, {260, 200});
    EXPECT_EQ(box.Box(), DesignRect(200, 140, 250, 190));
    // The first right click puts the chosen block back and keeps the tool; the second, with
    // nothing chosen, falls back to the edit tool.
    RightClick({260, 200});
    EXPECT_EQ(box.Box(), DesignRect(100, 100, 150, 150));
    EXPECT_EQ(Card().CurrentTool()->ToolCommandId(), kCommandMoveBlock) << "a block was chosen";
    RightClick({260, 200});
    EXPECT_EQ(Card().CurrentTool()->KindCode(), kKindEditTool) << "nothing chosen: edit tool";
}

TEST_F(EditingCommandTest, AlignmentCommandsFollowTheSelection) {
    CDrawingObject& first = AddRectangle(DesignRect(10, 10, 60, 40));
    CDrawingObject& reference = AddRectangle(DesignRect(200, 100, 260, 150));
    Card().Select(&first);
    // One selected object is enough to change the stacking order, but aligning needs a second
    // object to align to.
    EXPECT_FALSE(StateOf(kCommandAlignLeft).enabled);
    EXPECT_TRUE(StateOf(kCommandBringToFront).enabled);
    Card().Select(&reference);
    EXPECT_TRUE(StateOf(kCommandAlignLeft).enabled);
    // Two objects still do not enable even spacing.
    EXPECT_FALSE(StateOf(kCommandSpaceHorizontally).enabled);
    // The last selected box is the reference. Aligning keeps the first box's height of 30 and
    // gives it the reference's y1 of 100, so it becomes (10,100,60,130). Same size then gives it
    // the reference's 60 x 50 from its x1,y1 corner, so it becomes (10,100,70,150).
    ASSERT_TRUE(view->OnCommand(kCommandAlignBottom));
    EXPECT_EQ(first.Box(), DesignRect(10, 100, 60, 130));
    ASSERT_TRUE(view->OnCommand(kCommandSameSize));
    EXPECT_EQ(first.Box(), DesignRect(10, 100, 70, 150));
    // Grouping replaces the two selected boxes with a single object on the card.
    ASSERT_TRUE(view->OnCommand(kCommandGroup));
    EXPECT_EQ(Card().Objects().size(), 1u);
    EXPECT_TRUE(StateOf(kCommandUngroup).enabled);
}

TEST_F(EditingCommandTest, CopyAndPasteCarryTheCopyUntilAClickPlacesIt) {
    CDrawingObject& box = AddRectangle(DesignRect(100, 100, 150, 150));
    Card().Select(&box);
    // The clipboard is emptied first so that paste starts out disabled, whatever an earlier test
    // left in it.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(StateOf(kCommandPaste).enabled);
    ASSERT_TRUE(view->OnCommand(kCommandCopy));
    EXPECT_TRUE(StateOf(kCommandPaste).enabled);
    ASSERT_TRUE(view->OnCommand(kCommandPaste));
    // Paste places nothing yet: it makes a block import tool current, and that tool reports itself
    // under the import command.
    ASSERT_NE(dynamic_cast<CDrawBlockImport*>(Card().CurrentTool()), nullptr);
    EXPECT_EQ(Card().CurrentTool()->ToolCommandId(), kCommandImport);
    Send(QEvent::MouseMove, {300, 200});
    Click({300, 200});
    ASSERT_EQ(Card().Objects().size(), 2u);
    // The copy is placed with its bottom-right corner at the click: (300-50, 200-50) gives
    // (250,150,300,200).
    EXPECT_EQ(Card().Objects()[1]->Box(), DesignRect(250, 150, 300, 200));
    EXPECT_EQ(Card().CurrentTool()->KindCode(), kKindEditTool);
    EXPECT_EQ(Card().SoleSelection(), Card().Objects()[1].get()) << "the copy stays selected";
    EXPECT_EQ(box.Box(), DesignRect(100, 100, 150, 150));

    Card().DeselectAll();
    Card().Select(&box);
    // Cut removes the original box, and one undo brings it back.
    ASSERT_TRUE(view->OnCommand(kCommandCut));
    EXPECT_EQ(Card().Objects().size(), 1u);
    ASSERT_TRUE(view->OnCommand(kCommandUndo));
    EXPECT_EQ(Card().Objects().size(), 2u);
}

// What a saved and reopened design holds: each object's kind and box.
std::vector<std::pair<ObjectKind, DesignRect>> SavedObjects(COrvikMultiDoc& design) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("saved.dsn"));
    EXPECT_TRUE(SaveDesignFile(design, path));
    COrvikMultiDoc reopened;
    EXPECT_TRUE(LoadDesignFile(reopened, path));
    std::vector<std::pair<ObjectKind, DesignRect>> objects;
    for (const auto& object : reopened.ActiveCard()->Objects()) {
        objects.emplace_back(object->KindCode(), object->Box());
    }
    return objects;
}

// A rectangle, or a group of two, copied, pasted and placed elsewhere.
class PasteUndoTest : public EditingCommandTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PasteUndoTest, OneUndoTakesBackThePasteAndItsPlacingAndRedoPlacesItAgain) {
    const bool group = GetParam();
    CDrawingObject* copied = &AddRectangle(DesignRect(100, 100, 150, 150));
    if (group) {
        Card().Select(copied);
        Card().Select(&AddRectangle(DesignRect(160, 100, 200, 150)));
        Card().GroupSelection();
        // After grouping, the group is the card's top object, so the test goes on with the group
        // rather than the rectangle.
        copied = Card().TopObject();
    }
    // A third, distant rectangle makes the card hold more than the copied object, so the object
    // counts below check that only the copy comes and goes.
    AddRectangle(DesignRect(400, 20, 450, 60));
    // The snapshot is taken before any copying, so it is what the undo must return to, in memory
    // and in the saved file.
    const auto before = SavedObjects(design);
    Card().DeselectAll();
    Click({102, 125}); // on the left edge of the rectangle or the group's first
    ASSERT_TRUE(Card().IsSelected(copied));
    ASSERT_EQ(Card().SelectionCount(), 1);
    ASSERT_TRUE(view->OnCommand(kCommandCopy));
    ASSERT_TRUE(view->OnCommand(kCommandPaste));
    Send(QEvent::MouseMove, {400, 250});
    Click({400, 250});
    ASSERT_EQ(Card().Objects().size(), before.size() + 1);
    const DesignRect placed = Card().TopObject()->Box();
    // The placed copy's bottom-right corner lands on the click point.
    EXPECT_EQ(placed.x2, 400);
    EXPECT_EQ(placed.y2, 250);

    ASSERT_TRUE(view->OnCommand(kCommandUndo));
    EXPECT_EQ(Card().Objects().size(), before.size()) << "the copy left the card";
    // The reloaded file must match the snapshot exactly: no trace of the undone paste is saved.
    EXPECT_EQ(SavedObjects(design), before) << "and the file";

    ASSERT_TRUE(view->OnCommand(kCommandRedo));
    ASSERT_EQ(Card().Objects().size(), before.size() + 1);
    // Redo puts the copy back where the click had placed it.
    EXPECT_EQ(Card().TopObject()->Box(), placed);
}

// Runs the paste test twice, with false and then true.
INSTANTIATE_TEST_SUITE_P(RectangleAndGroup, PasteUndoTest, ::testing::Bool());

} // namespace
