// The block tools driven without a window: clicks, pointer movement and right
// clicks as the view hands them on, checked against the card's objects,
// selection and undo history.
#include "support/recording_owner.h"

#include "base/services/file_choice.h"
#include "base/services/process_hooks.h"
#include "editing/blocks/block_drag.h"
#include "editing/blocks/block_dup.h"
#include "editing/blocks/block_import.h"
#include "editing/blocks/block_move.h"
#include "editing/blocks/block_rotate.h"
#include "editing/blocks/import_command.h"
#include "model/design_format/design_file.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"
#include "model/document/property_panels.h"
#include "objects/kinds/draw_square.h"
#include "support/command_id_printing.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Each test gets a card with a grid set, owned by a RecordingOwner that notes modification.
class BlockToolTest : public ::testing::Test {
protected:
    BlockToolTest() { card.grid = CardGrid{50.0, true}; }

    CDrawingObject& AddRectangle(const DesignRect& box) {
        auto rectangle = std::make_unique<CDrawSquare>(&card, kKindRectangle);
        rectangle->SetCornerA(DesignPoint{box.x1, box.y1});
        rectangle->SetCornerB(DesignPoint{box.x2, box.y2});
        rectangle->SetAwaitingFirstPoint(false);
        return *card.Add(std::move(rectangle));
    }
    // Builds the tool for this card with any extra arguments, makes it current and returns it as
    // its own type. The cast throws if the current tool is of another type.
    template <typename Tool, typename... Arguments> Tool& UseTool(Arguments&&... arguments) {
        card.SetCurrentTool(std::make_unique<Tool>(&card, std::forward<Arguments>(arguments)...));
        return dynamic_cast<Tool&>(*card.CurrentTool());
    }
    CDrawingObject& Tool() { return *card.CurrentTool(); }
    // The same point is passed for both point arguments, with no modifier keys.
    void Click(DesignPoint p) { Tool().OnLeftDown(p, p, PointerModifiers{}); }
    void MoveTo(DesignPoint p) { Tool().OnPointerMove(p, p, PointerModifiers{}); }
    // Returns the tool's answer: true keeps the tool current.
    bool RightClick(DesignPoint p) { return Tool().OnRightDown(p, p, PointerModifiers{}); }
    std::vector<DesignRect> Boxes() const {
        std::vector<DesignRect> boxes;
        for (const auto& object : card.Objects()) {
            boxes.push_back(object->Box());
        }
        return boxes;
    }

    RecordingOwner owner;
    COrvikDoc card{&owner};
};

// Returns a copy of box, offset by dx and dy.
DesignRect Moved(DesignRect box, double dx, double dy) {
    box.Offset(dx, dy);
    return box;
}

// kFirst lies inside the box the tests drag from (90,90), and kSecond touches its edge at x = 200.
// kOutside is reached by neither.
const DesignRect kFirst(100, 100, 150, 150);
const DesignRect kSecond(200, 110, 260, 140);
const DesignRect kOutside(400, 200, 450, 250);

// The first click starts the box and the second selects what it touches and starts carrying.
// Moving from (300,160) to (340,210) offsets the block by (40,50). A right click puts every object
// back and clears the selection.
TEST_F(BlockToolTest, MoveCarriesTheBlockAndARightClickReturnsEveryObject) {
    AddRectangle(kFirst);
    AddRectangle(kSecond);
    AddRectangle(kOutside);
    const std::vector<DesignRect> before = Boxes();
    auto& tool = UseTool<CDrawBlockMove>();
    Click({90, 90});
    MoveTo({200, 150});
    EXPECT_EQ(tool.Box(), DesignRect(90, 90, 200, 150)) << "the box follows the pointer";
    Click({300, 160});
    ASSERT_TRUE(tool.IsCarrying());
    EXPECT_EQ(card.SelectionCount(), 2) << "the box touches the first two";
    MoveTo({340, 210});
    EXPECT_EQ(card.Objects()[0]->Box(), Moved(kFirst, 40, 50));
    EXPECT_EQ(card.Objects()[1]->Box(), Moved(kSecond, 40, 50));
    EXPECT_EQ(card.Objects()[2]->Box(), kOutside);
    MoveTo({325, 170});

    EXPECT_TRUE(RightClick({325, 170})) << "objects were selected, the tool stays";
    EXPECT_EQ(Boxes(), before);
    EXPECT_EQ(card.SelectionCount(), 0);
    EXPECT_TRUE(tool.AwaitingFirstPoint());
    EXPECT_FALSE(tool.IsCarrying());
}

// The third click drops the block where the pointer is, offset by (190,180) - (160,160) = (30,20).
// The whole move is one undo step.
TEST_F(BlockToolTest, MoveDropsOnTheThirdClickAsOneUndoStep) {
    AddRectangle(kFirst);
    const std::vector<DesignRect> before = Boxes();
    auto& tool = UseTool<CDrawBlockMove>();
    Click({90, 90});
    Click({160, 160});
    MoveTo({190, 180});
    Click({190, 180});
    EXPECT_FALSE(tool.IsCarrying());
    EXPECT_TRUE(tool.AwaitingFirstPoint());
    EXPECT_EQ(card.SelectionCount(), 0);
    EXPECT_EQ(card.Objects()[0]->Box(), Moved(kFirst, 30, 20));
    EXPECT_TRUE(owner.modified);
    card.StepBack();
    EXPECT_EQ(Boxes(), before);
}

// An empty box still leaves the move tool carrying, while the drag tool drops back to waiting for
// a first point.
TEST_F(BlockToolTest, AnEmptyBoxIsCarriedByTheMoveToolAndResetsTheDragTool) {
    AddRectangle(kFirst);
    auto& move = UseTool<CDrawBlockMove>();
    Click({300, 300});
    Click({350, 350});
    EXPECT_TRUE(move.IsCarrying());
    EXPECT_EQ(card.SelectionCount(), 0);

    auto& drag = UseTool<CDrawBlockDrag>();
    Click({300, 300});
    Click({350, 350});
    EXPECT_FALSE(drag.IsCarrying());
    EXPECT_TRUE(drag.AwaitingFirstPoint());
}

// The block follows the pointer, and the click drops it where it already is. One StepBack undoes
// the drag, and changing tool while carrying puts the block back.
TEST_F(BlockToolTest, DragCarriesDropsAndPutsBackOnATurnOfTool) {
    AddRectangle(kFirst);
    const std::vector<DesignRect> before = Boxes();
    auto& tool = UseTool<CDrawBlockDrag>();
    Click({90, 90});
    Click({160, 160});
    ASSERT_TRUE(tool.IsCarrying());
    MoveTo({170, 200});
    EXPECT_EQ(card.Objects()[0]->Box(), Moved(kFirst, 10, 40));
    Click({170, 200});
    EXPECT_EQ(card.Objects()[0]->Box(), Moved(kFirst, 10, 40));
    EXPECT_EQ(card.SelectionCount(), 0);
    card.StepBack();
    EXPECT_EQ(Boxes(), before) << "the drag recorded the block as it started to move";

    Click({90, 90});
    Click({160, 160});
    MoveTo({260, 260});
    card.SetCurrentTool(nullptr);
    EXPECT_EQ(Boxes(), before) << "a change of tool puts the block back";
    EXPECT_EQ(card.SelectionCount(), 0);
}

// The second click lays a copy on the original and carries it. Each later click leaves the carried
// copy and starts carrying a new one, so three steps of 100 give five objects. The right click
// deletes only the one being carried.
TEST_F(BlockToolTest, DuplicateLeavesACopyPerClickAndTheRightClickDeletesOnlyTheCarried) {
    AddRectangle(kFirst);
    auto& tool = UseTool<CDrawBlockDup>();
    Click({90, 90});
    Click({160, 160});
    ASSERT_TRUE(tool.IsCarrying());
    ASSERT_EQ(card.Objects().size(), 2u);
    EXPECT_EQ(card.Objects()[1]->Box(), kFirst) << "the copy lies on the original";
    for (int step = 1; step <= 3; ++step) {
        MoveTo({160.0 + 100 * step, 160});
        Click({160.0 + 100 * step, 160});
    }
    ASSERT_EQ(card.Objects().size(), 5u) << "the original, three copies left and one carried";
    EXPECT_EQ(card.SelectionCount(), 1);
    EXPECT_EQ(card.Selection().front(), card.Objects()[4].get());

    EXPECT_TRUE(RightClick({460, 160}));
    const std::vector<DesignRect> expected{kFirst, Moved(kFirst, 100, 0), Moved(kFirst, 200, 0),
                                           Moved(kFirst, 300, 0)};
    EXPECT_EQ(Boxes(), expected);
    EXPECT_FALSE(tool.IsCarrying());
    EXPECT_TRUE(tool.AwaitingFirstPoint());
}

// Records which panels open and close, and for which object.
class PanelRecorder : public PropertyPanels {
public:
    PanelRecorder() = default;
    PanelRecorder(const PanelRecorder&) = delete;
    PanelRecorder& operator=(const PanelRecorder&) = delete;

    void OpenPanel(PanelKind kind, COrvikDoc&, CDrawingObject& object) override {
        calls.push_back({kind, &object});
    }
    void ClosePanel(PanelKind kind) override { calls.push_back({kind, nullptr}); }
    bool StandardAppearance() const override { return false; }
    void SetStandardAppearance(bool) override {}

    // A null object is a close.
    std::vector<std::pair<PanelKind, CDrawingObject*>> calls;

private:
    // Points the process-wide panel hook at this recorder for as long as it lives.
    const ScopedHook<PropertyPanels*> installed{&ProcessHooks::propertyPanels, this};
};

// The box from (93,93) to (208,152) takes both rectangles. Turning right about (150,120) maps
// offset (dx,dy) to (dy,-dx), so corner (100,100) goes to (130,170) and (150,150) to (180,120). A
// left turn or a second mirror restores the boxes exactly.
TEST_F(BlockToolTest, RotateTurnsAboutTheSnappedCentreAndTurningBackRestoresExactly) {
    AddRectangle(kFirst);
    AddRectangle(kSecond);
    const std::vector<DesignRect> before = Boxes();
    PanelRecorder panels;
    auto& tool = UseTool<CDrawBlockRotate>();
    Click({93, 93});
    Click({208, 152});
    ASSERT_TRUE(tool.IsRotating());
    using Call = std::pair<PanelKind, CDrawingObject*>;
    ASSERT_EQ(panels.calls, std::vector<Call>{Call(PanelKind::kRotate, &tool)});
    // The box's centre (150.5, 122.5) lies off the 5-unit grid: the turn is
    // about (150, 120).
    tool.TurnBlock(TurnDirection::kRight);
    EXPECT_EQ(card.Objects()[0]->Box(), DesignRect(130, 170, 180, 120));
    tool.TurnBlock(TurnDirection::kLeft);
    EXPECT_EQ(Boxes(), before);
    tool.TurnBlock(TurnDirection::kMirror);
    tool.TurnBlock(TurnDirection::kMirror);
    EXPECT_EQ(Boxes(), before);

    tool.TurnBlock(TurnDirection::kMirror);
    // A click while rotating ends the rotation, clears the selection and closes the panel.
    Click({0, 0});
    EXPECT_FALSE(tool.IsRotating());
    EXPECT_EQ(card.SelectionCount(), 0);
    EXPECT_EQ(panels.calls.back(), Call(PanelKind::kRotate, nullptr)) << "the panel closes";
    // Two StepBacks bring the boxes back to where they started.
    card.StepBack();
    card.StepBack();
    EXPECT_EQ(Boxes(), before);
}

// The block is exactly kFirst, so the turns are about its centre (125,125). A right turn swaps the
// corners' y values, a mirror swaps their x values, and the copy command is not a turn, so it
// leaves the mirrored box unchanged.
TEST_F(BlockToolTest, RotatePanelCommandsTurnTheBlock) {
    AddRectangle(kFirst);
    auto& tool = UseTool<CDrawBlockRotate>();
    Click({100, 100});
    Click({150, 150});
    struct Case {
        CommandId command;
        DesignRect expected;
    };
    // About (125, 125): ">>" turns with 2, "<<" with 3, "镜面" mirrors.
    const Case cases[] = {
        {kCommandTurnBlockRight, DesignRect(100, 150, 150, 100)},
        {kCommandTurnBlockLeft, kFirst},
        {kCommandMirrorBlock, DesignRect(150, 100, 100, 150)},
        {kCommandCopy, DesignRect(150, 100, 100, 150)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        tool.OnContextCommand(tool.CornerA(), c.command);
        EXPECT_EQ(card.Objects()[0]->Box(), c.expected);
    }
}

// The carried corner is (103.2,55.1) snapped to (105,55). Moving it to (205,155) offsets the
// object by (100,100), giving (140,120)-(203.2,155.1).
TEST_F(BlockToolTest, ImportCarriesTheSelectionByItsSnappedBottomRightCorner) {
    CDrawingObject& pasted = AddRectangle(DesignRect(40, 20, 103.2, 55.1));
    card.Select(&pasted);
    StartImportTool(card);
    auto& tool = dynamic_cast<CDrawBlockImport&>(Tool());
    ASSERT_TRUE(tool.IsCarrying());
    EXPECT_EQ(tool.CornerB(), (DesignPoint{105, 55}));
    EXPECT_TRUE(card.IsSelected(&pasted)) << "the selection survives the change of tool";
    MoveTo({205, 155});
    EXPECT_EQ(pasted.Box(), DesignRect(140, 120, 203.2, 155.1));

    Click({205, 155});
    ASSERT_EQ(card.Objects().size(), 1u) << "the click leaves the object where it is";
    // Placing the import hands over to the edit tool and keeps the placed object selected.
    EXPECT_EQ(card.CurrentTool()->KindCode(), kKindEditTool);
    EXPECT_EQ(card.SoleSelection(), &pasted) << "what was placed stays selected";
}

// Either way, the carried object is deleted. A right click returns false so that the view, not the
// tool, installs the edit tool.
TEST_F(BlockToolTest, ImportRightClickOrChangeOfToolDeletesWhatIsCarried) {
    for (const bool rightClick : {true, false}) {
        SCOPED_TRACE(rightClick ? "right click" : "change of tool");
        card.Select(&AddRectangle(kFirst));
        StartImportTool(card);
        if (rightClick) {
            EXPECT_FALSE(RightClick({0, 0})) << "the view makes an edit tool current";
        } else {
            card.SetCurrentTool(nullptr);
        }
        EXPECT_TRUE(card.Objects().empty());
    }
}

TEST_F(BlockToolTest, CursorsAndCommandsOfEveryTool) {
    struct Case {
        const char* label;
        std::unique_ptr<CDrawingObject> tool;
        CommandId command;
        HandleCode carryingCursor;
    };
    Case cases[] = {
        {"move", std::make_unique<CDrawBlockMove>(&card), kCommandMoveBlock, HandleCode::kMove},
        {"drag", std::make_unique<CDrawBlockDrag>(&card), kCommandDragBlock, HandleCode::kMove},
        {"duplicate", std::make_unique<CDrawBlockDup>(&card), kCommandDuplicateBlock,
         HandleCode::kNone},
        {"rotate", std::make_unique<CDrawBlockRotate>(&card), kCommandRotateBlock,
         HandleCode::kNone},
    };
    AddRectangle(kFirst);
    for (Case& c : cases) {
        SCOPED_TRACE(c.label);
        card.SetCurrentTool(std::move(c.tool));
        EXPECT_EQ(Tool().KindCode(), kKindPlain);
        EXPECT_EQ(Tool().KindName(), QStringLiteral("??"));
        EXPECT_EQ(Tool().ToolCommandId(), c.command);
        EXPECT_EQ(Tool().ToolCursorAt({0, 0}), HandleCode::kDragTool);
        Click({90, 90});
        Click({160, 160});
        EXPECT_EQ(Tool().ToolCursorAt({0, 0}), c.carryingCursor);
    }
    card.SetCurrentTool(std::make_unique<CDrawBlockImport>(&card));
    EXPECT_EQ(Tool().ToolCommandId(), kCommandImport);
    // The import tool shows no special cursor before it carries anything.
    EXPECT_EQ(Tool().ToolCursorAt({0, 0}), HandleCode::kNone);
}

} // namespace

namespace {

// A design file holding one object imports as that object, and one holding two imports as a single
// group. The ellipse drawn earlier in the open undo level must survive the StepBack that removes
// the placed import.
TEST_F(BlockToolTest, ImportOfOneObjectPlacesItselfAndOfTwoObjectsOneGroup) {
    struct Case {
        int objects;
        ObjectKind expectedKind;
    };
    const Case cases[] = {{1, kKindRectangle}, {2, kKindGroup}};
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        COrvikMultiDoc source;
        source.NewDocument();
        for (int i = 0; i < c.objects; ++i) {
            auto rectangle = std::make_unique<CDrawSquare>(source.ActiveCard(), kKindRectangle);
            rectangle->SetCornerA(DesignPoint{10.0 + 100 * i, 10});
            rectangle->SetCornerB(DesignPoint{60.0 + 100 * i, 40});
            source.ActiveCard()->Add(std::move(rectangle));
        }
        const QString path = folder.filePath(QStringLiteral("part%1.dsn").arg(c.objects));
        ASSERT_TRUE(SaveDesignFile(source, path));

        COrvikDoc target(&owner);
        target.StartUndoLevel();
        auto drawn = std::make_unique<CDrawSquare>(&target, kKindEllipse);
        drawn->SetCornerB(DesignPoint{30, 30});
        target.Add(std::move(drawn));
        // The imported object is added after the ellipse, selected and carried by the import tool.
        ASSERT_TRUE(ImportAndCarry(target, path, folder.path()));
        ASSERT_EQ(target.Objects().size(), 2u);
        EXPECT_EQ(target.Objects()[1]->KindCode(), c.expectedKind);
        auto* tool = dynamic_cast<CDrawBlockImport*>(target.CurrentTool());
        ASSERT_NE(tool, nullptr);
        EXPECT_TRUE(tool->IsCarrying());
        EXPECT_TRUE(target.IsSelected(target.Objects()[1].get()));

        tool->OnPointerMove({400, 200}, {400, 200}, PointerModifiers{});
        tool->OnLeftDown({400, 200}, {400, 200}, PointerModifiers{});
        target.StepBack();
        ASSERT_EQ(target.Objects().size(), 1u) << "one undo takes back the placed import";
        EXPECT_EQ(target.Objects()[0]->KindCode(), kKindEllipse) << "and nothing before it";
    }
}

// The first pass answers with an empty string, which counts as a cancel: nothing is added and no
// import tool is set. The second pass answers with the saved path, which adds the rectangle and
// leaves the import tool carrying it.
TEST_F(BlockToolTest, TheImportCommandAsksForADesignToOpenAndCarriesIt) {
    QTemporaryDir folder;
    const QString programFolder = folder.path() + QLatin1Char('/');
    COrvikMultiDoc source;
    source.NewDocument();
    auto rectangle = std::make_unique<CDrawSquare>(source.ActiveCard(), kKindRectangle);
    rectangle->SetCornerA(DesignPoint{10, 10});
    rectangle->SetCornerB(DesignPoint{60, 40});
    source.ActiveCard()->Add(std::move(rectangle));
    const QString path = folder.filePath(QStringLiteral("part.dsn"));
    ASSERT_TRUE(SaveDesignFile(source, path));

    for (const QString& answer : {QString(), path}) {
        SCOPED_TRACE(answer.toStdString());
        std::vector<FileChoice> asked;
        // Records every file request and answers with this pass's path.
        const ScopedHook<FileChooser> chooser(&ProcessHooks::fileChooser,
                                              [&](const FileChoice& choice) {
                                                  asked.push_back(choice);
                                                  return answer;
                                              });
        COrvikDoc target(&owner);
        RunImportCommand(target, programFolder);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].mode, FileChoiceMode::Open);
        EXPECT_EQ(asked[0].filter, ImportDialogFilter(programFolder));
        EXPECT_EQ(asked[0].defaultSuffix, QStringLiteral("dsn"));
        EXPECT_EQ(target.Objects().size(), answer.isEmpty() ? 0u : 1u);
        EXPECT_EQ(dynamic_cast<CDrawBlockImport*>(target.CurrentTool()) != nullptr,
                  !answer.isEmpty());
    }
}

// For an empty program folder, the filter lists only image and design files.
TEST_F(BlockToolTest, TheImportDialogOffersDrawingsOnlyWithTheConverter) {
    QTemporaryDir folder;
    const QString filter = ImportDialogFilter(folder.path() + QLatin1Char('/'));
    EXPECT_EQ(filter, QStringLiteral("Image files (*.png *.emf *.bmp *.jpeg *.jpe *.jpg);;"
                                     "Design files (*.dsn *.dst)"));
}

} // namespace
