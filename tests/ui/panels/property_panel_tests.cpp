// The panel host and the panels, opened by selecting objects in a design
// view and driven with real clicks and keys.
#include "ui/view/view_fixture.h"

#include "base/services/process_hooks.h"
#include "base/services/user_messages.h"
#include "model/document/command_ids.h"
#include "model/document/kind_codes.h"
#include "model/document/property_panels.h"
#include "objects/kinds/draw_line.h"
#include "objects/kinds/draw_mtext.h"
#include "objects/kinds/draw_polygon.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"
#include "objects/kinds/style_defaults.h"
#include "objects/kinds/text_geometry.h"
#include "ui/panels/dlg_set_pos.h"
#include "ui/panels/panel_units.h"
#include "ui/panels/edit_dlg_drawing_choice.h"
#include "ui/panels/edit_dlg_line.h"
#include "ui/panels/edit_dlg_no_tool.h"
#include "ui/panels/edit_dlg_polygon.h"
#include "ui/panels/edit_dlg_rotate_box.h"
#include "ui/panels/edit_dlg_text_edit.h"
#include "ui/panels/edit_toolbar.h"
#include "ui/panels/font_preview_combo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <initializer_list>

namespace {

// Hosts the panels in a shown CEditToolbar on top of the view fixture's card. The environment
// answers template mode, the field names the name box offers, and a value lookup that knows only
// en_Name.
class PanelTest : public ViewTest {
protected:
    // The host is shown at once, so the panels' isVisible checks mean something.
    PanelTest() : host(nullptr, environment) { host.show(); }

    // Adds the font to the card's font table and keeps its index. The text is marked placed, so it
    // counts as a finished object that a click can select.
    CDrawText& AddText(const QString& face, int height) {
        LOGFONTW font = DefaultCardFont();
        SetFaceName(font, face);
        font.lfHeight = height;
        auto text = std::make_unique<CDrawText>(&Card());
        text->fontIndex = static_cast<std::uint16_t>(Card().options.AddFont(font, -1));
        text->text = QStringLiteral("Corvessa");
        text->SetCornerA(DesignPoint{200, 100});
        text->SetAwaitingFirstPoint(false);
        auto& placed = dynamic_cast<CDrawText&>(*Card().Add(std::move(text)));
        // Drawing the text measures its box.
        view->RepaintAll();
        return placed;
    }
    // Sets both corners and marks the shape placed. The card takes ownership, so the reference
    // returned is cast from what Add gives back.
    template <typename Shape> Shape& AddShape(std::unique_ptr<Shape> shape, DesignRect box) {
        shape->SetCornerA(DesignPoint{box.x1, box.y1});
        shape->SetCornerB(DesignPoint{box.x2, box.y2});
        shape->SetAwaitingFirstPoint(false);
        return dynamic_cast<Shape&>(*Card().Add(std::move(shape)));
    }
    // Selects the object as a click of the edit tool does.
    // Clicks the left edge halfway down: on the outline of every shape.
    void ClickOn(const CDrawingObject& object) {
        // Normalising first lets a box whose corners lie backwards still be clicked on its left
        // edge.
        const DesignRect box = object.Box().Normalised();
        Click(DesignPoint{box.x1, (box.y1 + box.y2) / 2});
    }
    // Clicks a check box or radio button on its indicator.
    static void Press(QAbstractButton* button) {
        // x 6 lands on the indicator at the left of the button, not on its label.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    static void TypeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        // Select-all plus Backspace empties the box through key events, so typing an empty string
        // still leaves a change behind.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Chooses an entry of a list with the arrow key, as the keyboard does.
    static void ChooseEntry(QComboBox* box, int entry) {
        box->setFocus();
        // Starting one entry before lets the Down key step onto the wanted one, so the change
        // comes through the keyboard. For entry 0 the index is first cleared to -1.
        box->setCurrentIndex(entry - 1);
        QTest::keyClick(box, Qt::Key_Down);
        ASSERT_EQ(box->currentIndex(), entry);
    }

    // Read through the environment each time, so a test can flip it and call ReloadTextPanel.
    bool templateMode = false;
    TextPanelEnvironment environment{
        [this] { return templateMode; },
        [] {
            return QStringList{QStringLiteral("en_Name"), QStringLiteral("en_Title")};
        },
        [](const QString& key) -> std::optional<QString> {
            if (key == QStringLiteral("en_Name")) {
                return QStringLiteral("Ann Lee");
            }
            return std::nullopt;
        }};
    // Declared after environment because it is built from it, and members are built in declaration
    // order.
    CEditToolbar host;
};

TEST_F(PanelTest, HostShowsTheEmptyPanelAndCannotBeClosed) {
    EXPECT_EQ(host.windowTitle(), QStringLiteral("工具"));
    EXPECT_EQ(InstalledPropertyPanels(), &host);
    // The host has no close button, and close() leaves it visible.
    EXPECT_FALSE(host.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(host.CurrentPanel(), host.EmptyPanel());
    EXPECT_EQ(host.EmptyPanel()->findChild<QLabel*>()->text(), QStringLiteral("没有工具选项"));
    // The host takes the size of whichever panel it shows.
    EXPECT_EQ(host.size(), host.EmptyPanel()->size());
    host.close();
    EXPECT_TRUE(host.isVisible());
}

TEST_F(PanelTest, SelectingATextShowsItsPanelAndDeselectingBringsBackTheEmptyOne) {
    CDrawText& text = AddText(QStringLiteral("DejaVu Sans"), -16);
    const QPoint place = host.pos();
    ClickOn(text);
    CEditDlgTextEdit* panel = host.TextPanel();
    ASSERT_EQ(host.CurrentPanel(), panel);
    EXPECT_EQ(host.pos(), place);
    EXPECT_EQ(host.size(), panel->size());
    EXPECT_FALSE(host.EmptyPanel()->isVisible());
    EXPECT_EQ(panel->TextEdit()->text(), QStringLiteral("Corvessa"));
    EXPECT_EQ(panel->SpacingEdit()->text(), QStringLiteral("0.0"));
    EXPECT_EQ(panel->Caption()->text(), QStringLiteral("文字"));
    EXPECT_TRUE(panel->Radio(CEditDlgTextEdit::kRadioRight)->isChecked());
    EXPECT_EQ(panel->FontList()->currentText(), QStringLiteral("DejaVu Sans"));
    // Height -16 shows as 9: 16 × 72 / 127 ≈ 9.07. The right-hand radio is the default direction
    // of a new text.
    EXPECT_EQ(panel->SizeBox()->currentText(), QStringLiteral("9"));
    EXPECT_FALSE(panel->FieldNameBox()->isVisible());
    EXPECT_FALSE(panel->Check(CEditDlgTextEdit::kCheckBold)->isChecked());

    // A click on an empty place deselects. The text panel then hides, and its open count is back
    // to 0.
    Click(DesignPoint{900, 260});
    EXPECT_EQ(host.CurrentPanel(), host.EmptyPanel());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->OpenCount(), 0);
}

TEST_F(PanelTest, AMultiLineTextIsEditedThroughItsLineTemplate) {
    CDrawText& style = AddText(QStringLiteral("DejaVu Sans"), -16);
    auto made = std::make_unique<CDrawMText>(&Card());
    made->LineTemplate().fontIndex = style.fontIndex;
    made->LineTemplate().text = QStringLiteral("First\nSecond");
    made->LineTemplate().SetCornerA(DesignPoint{300, 200});
    made->SetCornerA(DesignPoint{300, 200});
    made->SetCornerB(DesignPoint{600, 200});
    made->Relayout();
    made->RecomputeBox();
    made->SetAwaitingFirstPoint(false);
    auto& paragraph = dynamic_cast<CDrawMText&>(*Card().Add(std::move(made)));
    ASSERT_EQ(paragraph.Members().size(), 2u);

    ClickOn(paragraph);
    CEditDlgTextEdit* panel = host.TextPanel();
    ASSERT_EQ(host.CurrentPanel(), panel);
    // The panel edits the paragraph's line template, not the paragraph itself. Typing Only relays
    // the members out to a single line.
    EXPECT_EQ(panel->Object(), &paragraph.LineTemplate());
    TypeInto(panel->TextEdit(), QStringLiteral("Only"));
    ASSERT_EQ(paragraph.Members().size(), 1u) << "the lines follow the template";
    EXPECT_EQ(dynamic_cast<const CDrawText&>(*paragraph.Members()[0]).text, QStringLiteral("Only"));
    TypeInto(panel->SpacingEdit(), QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(dynamic_cast<const CDrawText&>(*paragraph.Members()[0]).spacing, 2.5);

    Click(DesignPoint{900, 260});
    EXPECT_EQ(host.CurrentPanel(), host.EmptyPanel());
    EXPECT_EQ(paragraph.LineTemplate().text, QStringLiteral("Only"));
    EXPECT_DOUBLE_EQ(paragraph.LineTemplate().spacing, 2.5) << "the lines keep what was edited";
}

TEST_F(PanelTest, AFaceThatIsNotInstalledIsShownFirstWithTheMissingMark) {
    CDrawText& text = AddText(QStringLiteral("NoSuchFace Pro"), -10);
    ClickOn(text);
    CEditDlgTextEdit* panel = host.TextPanel();
    // An uninstalled face is put first in the list with 无 appended and chosen. Height -10 shows as
    // 5.5: 10 × 72 / 127 ≈ 5.67, rounded to the half point.
    EXPECT_EQ(panel->FontList()->itemText(0), QStringLiteral("NoSuchFace Pro(无)"));
    EXPECT_EQ(panel->FontList()->currentIndex(), 0);
    EXPECT_EQ(panel->SizeBox()->currentText(), QStringLiteral("5.5"));
    // Applying keeps the face without the mark.
    QTest::mouseClick(panel->Check(CEditDlgTextEdit::kCheckBold), Qt::LeftButton);
    const LOGFONTW& font = Card().options.fonts.Get(text.fontIndex).font;
    EXPECT_EQ(FaceNameOf(font), QStringLiteral("NoSuchFace Pro"));
    EXPECT_EQ(font.lfWeight, 700);
}

TEST_F(PanelTest, AFaceThatTheFontMapMapsIsShownWithTheFaceItDrawsWith) {
    const struct {
        const char* face;
        const char* shown;
    } cases[] = {{"黑体", "黑体 → Noto Sans CJK SC"},
                 {"宋体", "宋体 → Noto Serif CJK SC"},
                 {"Arial", "Arial → Liberation Sans"}};
    for (const auto& c : cases) {
        CDrawText& text = AddText(QString::fromUtf8(c.face), -16);
        ClickOn(text);
        CFontPreviewCombo* list = host.TextPanel()->FontList();
        ASSERT_EQ(list->FaceAt(list->currentIndex()), QString::fromUtf8(c.face));
        // The shown text joins the stored face and the face it is drawn with. The item is flagged
        // scalable, and no entry with the missing mark is added.
        EXPECT_EQ(list->currentText().toStdString(), c.shown);
        EXPECT_TRUE(list->itemData(list->currentIndex(), CFontPreviewCombo::kTypeRole).toInt() &
                    CFontPreviewCombo::kTrueTypeBit)
            << c.face << " is drawn with a scalable face";
        EXPECT_EQ(list->findText(QString::fromUtf8(c.face) + QStringLiteral("(无)")), -1);
        // Deselects and deletes each text, so the next case's text is the only one on the card.
        Click(DesignPoint{900, 260});
        Card().Delete(&text);
    }
}

TEST_F(PanelTest, SizesTypedOrChosenBecomeTheCurrentFontOfTheKind) {
    CDrawText& text = AddText(QStringLiteral("DejaVu Sans"), -16);
    ClickOn(text);
    CEditDlgTextEdit* panel = host.TextPanel();
    const struct {
        const char* typed;
        int height;
        const char* shown;
    } cases[] = {{"10", -18, "10"}, {"7.5", -13, "7.5"}, {"9", -16, "9"}, {"4", -7, "4"}};
    for (const auto& c : cases) {
        TypeInto(panel->SizeBox()->lineEdit(), QString::fromLatin1(c.typed));
        // Each typed size changes the text's own font at once, and that font becomes the current
        // one for new texts.
        EXPECT_EQ(Card().options.fonts.Get(text.fontIndex).font.lfHeight, c.height) << c.typed;
        EXPECT_EQ(CurrentFontFor(&Card(), kKindText), text.fontIndex);
        // Closing and reopening rereads the stored height, so the box shows what was stored, not
        // what was typed: 4 is stored as -7 and shows 4 again.
        panel->ClosePanel();
        panel->OpenPanel(Card(), text);
        EXPECT_EQ(panel->SizeBox()->currentText(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(panel->SizeBox()->itemText(panel->SizeBox()->currentIndex()),
                  QString::fromLatin1(c.shown));
    }
    ChooseEntry(panel->SizeBox(), panel->SizeBox()->findText(QStringLiteral("24")));
    // 24 points gives round(24 × 127 / 72) = round(42.33), so -42.
    EXPECT_EQ(Card().options.fonts.Get(text.fontIndex).font.lfHeight, -42);
}

TEST_F(PanelTest, TextSpacingDirectionAndFieldNameAreWrittenIntoTheText) {
    templateMode = true;
    CDrawText& text = AddText(QStringLiteral("DejaVu Sans"), -16);
    text.SetName(QStringLiteral("en_Title"));
    ClickOn(text);
    CEditDlgTextEdit* panel = host.TextPanel();
    // The field name box appears only in template mode, and it shows the text's name.
    ASSERT_TRUE(panel->FieldNameBox()->isVisible());
    EXPECT_EQ(panel->FieldNameBox()->currentText(), QStringLiteral("en_Title"));

    TypeInto(panel->SpacingEdit(), QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(text.spacing, 2.5);
    Press(panel->Radio(CEditDlgTextEdit::kRadioStacked));
    EXPECT_EQ(text.direction, kTextStacked);
    Press(panel->Radio(CEditDlgTextEdit::kRadioUp));
    EXPECT_EQ(text.direction, kTextUp);
    // An empty text bound to a known key takes the information's value.
    TypeInto(panel->TextEdit(), QString());
    // Picks entry 0, en_Name. The text is empty and the lookup knows that key, so it takes the
    // lookup's value.
    ChooseEntry(panel->FieldNameBox(), 0);
    EXPECT_EQ(text.Name(), QStringLiteral("en_Name"));
    EXPECT_EQ(text.text, QStringLiteral("Ann Lee"));

    templateMode = false;
    // Leaving template mode and reloading hides the name box, but the text panel stays the current
    // one.
    host.ReloadTextPanel();
    EXPECT_FALSE(panel->FieldNameBox()->isVisible());
    EXPECT_EQ(host.CurrentPanel(), panel);
}

TEST_F(PanelTest, WidthsChosenInTheShapePanelBecomeTheShapesLineStyle) {
    auto& shape = AddShape(std::make_unique<CDrawSquare>(&Card(), kKindRectangle),
                           DesignRect(100, 100, 300, 200));
    ClickOn(shape);
    CEditDlgPolygon* panel = host.ShapePanel();
    ASSERT_EQ(host.CurrentPanel(), panel);
    const struct {
        const char* width;
        int thickness;
        const char* shown;
    } cases[] = {{"0.216", 762, "0.2"}, {"1", 3528, "1.0"}, {"24", 84667, "24.0"}};
    for (const auto& c : cases) {
        ChooseEntry(panel->WidthBox(), panel->WidthBox()->findText(QString::fromLatin1(c.width)));
        EXPECT_EQ(Card().options.styles.Get(shape.lineStyle).thickness, c.thickness);
        EXPECT_EQ(CurrentLineStyleFor(&Card(), kKindRectangle), shape.lineStyle);
        panel->ClosePanel();
        panel->OpenPanel(Card(), shape);
        // Reopening shows the stored thickness with one decimal, so 762 reads 0.2 rather than the
        // 0.216 chosen.
        EXPECT_EQ(panel->WidthBox()->currentText(), QString::fromLatin1(c.shown));
    }
    ChooseEntry(panel->LineStyleList(), 2);
    EXPECT_EQ(Card().options.styles.Get(shape.lineStyle).lineStyle, 2);
}

// A width typed into the shape or line panel is taken when the typing ends
// (Enter, or the focus leaving the box), as the nearest thickness a line
// style holds; while typing the line keeps its width, and a width out of
// range is refused with a message naming the range.
TEST_F(PanelTest, AWidthTypedIntoAPanelIsTakenWhenTheTypingEnds) {
    auto& rectangle = AddShape(std::make_unique<CDrawSquare>(&Card(), kKindRectangle),
                               DesignRect(100, 100, 300, 200));
    auto& line =
        AddShape(std::make_unique<CDrawLine>(&Card(), kKindLine), DesignRect(100, 300, 400, 300));
    // A line with noStyle set has its width box disabled, as the line panel test shows. Clearing
    // it lets the box take widths.
    line.noStyle = false;
    host.activateWindow();
    // The window must be active, so that clearing the focus ends the typing as a focus change
    // would.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    const struct {
        const char* typed;
        bool leave; // the focus leaves the box instead of Enter
        int thickness; // 0: refused, the width stays
    } cases[] = {
        {"3", false, 10583},   {"2.5", true, 8819},  {" 0.3 ", false, 1058},
        {"0.0002", false, 1},  {"0.0", false, 1},    {"0", false, 0},  {"-2", false, 0},
        {"abc", true, 0},      {"1e9", false, 0},    {"24", false, 84667},
    };
    for (CDrawingObject* object : {static_cast<CDrawingObject*>(&rectangle),
                                   static_cast<CDrawingObject*>(&line)}) {
        ClickOn(*object);
        QComboBox* box = object == &line ? host.LinePanel()->WidthBox()
                                         : host.ShapePanel()->WidthBox();
        ASSERT_TRUE(box->isVisible());
        const auto thickness = [&] {
            // The line and the rectangle each keep their own style index, so the lambda reads it
            // from the object's own type.
            const int style = object == &line ? dynamic_cast<CDrawLine&>(*object).lineStyle
                                              : dynamic_cast<CDrawSquare&>(*object).lineStyle;
            return Card().options.styles.Get(style).thickness;
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            const int before = thickness();
            QStringList messages;
            // The hook lives for one case, so each case sees only its own messages.
            const ScopedHook<UserMessageHandler> capture(
                &ProcessHooks::userMessage,
                [&messages](const QString& text, MessageIcon) { messages.append(text); });
            TypeInto(box->lineEdit(), QString::fromLatin1(c.typed));
            EXPECT_EQ(thickness(), before) << "taken while typing";
            if (c.leave) {
                box->lineEdit()->clearFocus();
            } else {
                QTest::keyClick(box->lineEdit(), Qt::Key_Return);
            }
            if (c.thickness == 0) {
                EXPECT_EQ(thickness(), before);
                EXPECT_EQ(messages, QStringList{QStringLiteral("线条宽度必须在 0.0003 到 608736 磅之间。")});
                // A refused width also puts the box text back to the old thickness.
                EXPECT_EQ(box->currentText(), ThicknessText(before));
            } else {
                EXPECT_EQ(thickness(), c.thickness);
                EXPECT_TRUE(messages.isEmpty());
            }
        }
    }
}

TEST_F(PanelTest, UncheckingFillRemovesTheFill) {
    auto& shape = AddShape(std::make_unique<CDrawSquare>(&Card(), kKindEllipse),
                           DesignRect(100, 100, 300, 200));
    // Gives the ellipse a fill of pattern 3 in a new fill style entry.
    shape.fillStyle = static_cast<std::uint16_t>(Card().options.fillStyles.Add(
        std::make_unique<ListOfFillStyles>(3, MakeCmyk(0, 255, 0, 0)), -1));
    // A filled ellipse is picked inside.
    Click(DesignPoint{200, 150});
    CEditDlgPolygon* panel = host.ShapePanel();
    ASSERT_EQ(host.CurrentPanel(), panel);
    ASSERT_TRUE(panel->FillCheck()->isChecked());
    EXPECT_EQ(panel->FillPatternList()->currentIndex(), 3);
    EXPECT_TRUE(panel->FillColourButton()->isEnabled());
    Press(panel->FillCheck());
    EXPECT_EQ(CurrentFillStyleFor(&Card(), kKindEllipse), 0);
    // Unchecking sets the shape's fill to 0, sets the kind's current fill to 0 and disables the
    // pattern list.
    EXPECT_EQ(shape.fillStyle, 0);
    EXPECT_FALSE(panel->FillPatternList()->isEnabled());
    Press(panel->FillCheck());
    // Checking again makes a new non-zero fill that still uses pattern 3.
    EXPECT_NE(shape.fillStyle, 0);
    EXPECT_EQ(Card().options.fillStyles.Get(shape.fillStyle).fillIndex, 3);
}

TEST_F(PanelTest, TheLinePanelFollowsTheStandardAppearance) {
    auto& line =
        AddShape(std::make_unique<CDrawLine>(&Card(), kKindLine), DesignRect(100, 100, 400, 100));
    line.noStyle = true;
    ClickOn(line);
    CEditDlgLine* panel = host.LinePanel();
    ASSERT_EQ(host.CurrentPanel(), panel);
    // A noStyle line shows standard appearance checked, with its width box disabled.
    EXPECT_TRUE(panel->StandardCheck()->isChecked());
    EXPECT_FALSE(panel->WidthBox()->isEnabled());
    Press(panel->StandardCheck());
    EXPECT_FALSE(line.noStyle);
    EXPECT_TRUE(panel->LineStyleList()->isEnabled());
    ChooseEntry(panel->LineStyleList(), 3);
    EXPECT_EQ(Card().options.styles.Get(line.lineStyle).lineStyle, 3);
    ChooseEntry(panel->WidthBox(), panel->WidthBox()->findText(QStringLiteral("8")));
    // A width of 8 points gives 28222, and the chosen pattern 3 stays in the same style.
    EXPECT_EQ(Card().options.styles.Get(line.lineStyle).thickness, 28222);
    EXPECT_EQ(Card().options.styles.Get(line.lineStyle).lineStyle, 3);
}

TEST_F(PanelTest, ThePolygonToolTakesTheDrawingChoice) {
    view->OnCommand(kCommandPolygonTool);
    CEditDlgDrawPolyEdit* panel = host.PolygonDrawingPanel();
    ASSERT_EQ(host.CurrentPanel(), panel);
    auto* tool = dynamic_cast<CDrawPolygon*>(Card().CurrentTool());
    ASSERT_NE(tool, nullptr);
    // The panel opens with the radio of the tool's current choice checked, and a pressed radio
    // writes straight into the tool.
    EXPECT_TRUE(panel->Radio(tool->drawingChoice)->isChecked());
    Press(panel->Radio(kDrawCurveIn));
    EXPECT_EQ(tool->drawingChoice, kDrawCurveIn);
    view->OnCommand(kCommandEditTool);
    // Switching to the edit tool puts the empty panel back.
    EXPECT_EQ(host.CurrentPanel(), host.EmptyPanel());
}

// The polygon and the arc tool each come back with the last drawing choice
// made with them, and the panel shows it.
TEST_F(PanelTest, ThePolygonAndArcToolsKeepTheirDrawingChoices) {
    CEditDlgDrawPolyEdit* panel = host.PolygonDrawingPanel();
    const auto pick = [&](CommandId command) {
        view->OnCommand(command);
        EXPECT_EQ(host.CurrentPanel(), panel);
        auto* tool = dynamic_cast<CDrawPolygon*>(Card().CurrentTool());
        EXPECT_NE(tool, nullptr);
        // Gives -1 when the current tool is not a polygon tool, so the failed check above is not
        // followed by a null dereference.
        return tool != nullptr ? tool->drawingChoice : -1;
    };
    const auto choose = [&](CommandId command, int choice) {
        pick(command);
        Press(panel->Radio(choice));
        view->OnCommand(kCommandEditTool);
    };
    choose(kCommandPolygonTool, kDrawRightAngle);
    choose(kCommandArcTool, kDrawCurveIn);
    // Two rounds show that reopening one tool does not overwrite the other's choice.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(pick(kCommandPolygonTool), kDrawRightAngle);
        EXPECT_TRUE(panel->Radio(kDrawRightAngle)->isChecked());
        EXPECT_EQ(pick(kCommandArcTool), kDrawCurveIn);
        EXPECT_TRUE(panel->Radio(kDrawCurveIn)->isChecked());
    }
    // A choice made and left by any way (another tool, here undo) is kept.
    pick(kCommandPolygonTool);
    Press(panel->Radio(kDrawFortyFive));
    // Undo leaves the polygon tool, yet the choice pressed just before is kept for its next use.
    view->OnCommand(kCommandUndo);
    EXPECT_EQ(pick(kCommandPolygonTool), kDrawFortyFive);
    EXPECT_EQ(pick(kCommandArcTool), kDrawCurveIn);
    choose(kCommandPolygonTool, kDrawFree);
    choose(kCommandArcTool, kDrawCurveOut);
}

// A tool that keeps the context commands it receives.
class TurnProbe : public CDrawingObject {
public:
    using CDrawingObject::CDrawingObject;
    // Only records the command, so the test sees exactly which commands the panel forwards.
    void OnContextCommand(DesignPoint, CommandId commandId) override {
        commands.push_back(commandId);
    }
    std::vector<CommandId> commands;
};

TEST_F(PanelTest, TheRotatePanelPassesItsThreeCommands) {
    TurnProbe probe(&Card());
    OpenPropertyPanel(PanelKind::kRotate, &Card(), probe);
    CEditDlgRotateBox* panel = host.RotatePanel();
    ASSERT_EQ(host.CurrentPanel(), panel);
    QSignalSpy turns(panel, &CEditDlgRotateBox::TurnRequested);
    for (const CommandId command :
         {kCommandTurnBlockLeft, kCommandTurnBlockRight, kCommandMirrorBlock}) {
        // Each button forwards its command to the object and also emits TurnRequested with the
        // matching direction.
        QTest::mouseClick(panel->Button(command), Qt::LeftButton);
    }
    EXPECT_EQ(probe.commands, (std::vector<CommandId>{kCommandTurnBlockLeft, kCommandTurnBlockRight,
                                                      kCommandMirrorBlock}));
    ASSERT_EQ(turns.size(), 3);
    EXPECT_EQ(turns[0][0].value<TurnDirection>(), TurnDirection::kLeft);
    EXPECT_EQ(turns[1][0].value<TurnDirection>(), TurnDirection::kRight);
    EXPECT_EQ(turns[2][0].value<TurnDirection>(), TurnDirection::kMirror);
    ClosePropertyPanel(PanelKind::kRotate);
    EXPECT_EQ(host.CurrentPanel(), host.EmptyPanel());
}

TEST_F(PanelTest, TheRotateToolShowsTheRotatePanelWhileABlockIsChosen) {
    auto rectangle = std::make_unique<CDrawSquare>(&Card(), kKindRectangle);
    CDrawSquare& box = AddShape(std::move(rectangle), DesignRect(100, 100, 150, 150));
    ASSERT_TRUE(view->OnCommand(kCommandRotateBlock));
    // The rotate tool's first click chooses no block yet. The second, at the opposite corner,
    // completes the block 100 to 150 and opens the panel.
    Click({100, 100});
    EXPECT_EQ(host.CurrentPanel(), host.EmptyPanel());
    Click({150, 150});
    CEditDlgRotateBox* panel = host.RotatePanel();
    ASSERT_EQ(host.CurrentPanel(), panel);
    QTest::mouseClick(panel->Button(kCommandMirrorBlock), Qt::LeftButton);
    // Mirroring swaps the x corners, so the box becomes (150, 100, 100, 150).
    EXPECT_EQ(box.Box(), DesignRect(150, 100, 100, 150));
    view->OnCommand(kCommandEditTool);
    EXPECT_EQ(host.CurrentPanel(), host.EmptyPanel()) << "the change of tool closes the panel";
    // Closing through a tool change also clears the panel's object.
    EXPECT_EQ(panel->Object(), nullptr);
}

TEST_F(PanelTest, OpeningsAreCountedAndOnlyTheLastCloseHides) {
    TurnProbe probe(&Card());
    CEditDlgRotateBox* panel = host.RotatePanel();
    panel->OpenPanel(Card(), probe);
    panel->OpenPanel(Card(), probe);
    // Two openings need two closings. After the first close the panel is still the current one and
    // visible.
    panel->ClosePanel();
    EXPECT_EQ(host.CurrentPanel(), panel);
    EXPECT_TRUE(panel->isVisible());
    panel->ClosePanel();
    EXPECT_EQ(host.CurrentPanel(), host.EmptyPanel());
    EXPECT_EQ(panel->Card(), nullptr);
    // An extra close leaves the count at 0, not below it.
    panel->ClosePanel();
    EXPECT_EQ(panel->OpenCount(), 0);
}

// The font dialog's choice shows in the panel at once, its size as chosen.
TEST_F(PanelTest, TheFontDialogsChoiceShowsInThePanel) {
    CDrawText& text = AddText(QStringLiteral("DejaVu Sans"), -16);
    ClickOn(text);
    CEditDlgTextEdit* panel = host.TextPanel();
    ASSERT_EQ(host.CurrentPanel(), panel);
    // Runs inside the font dialog's modal loop, which the button click below opens. It picks a
    // 20-point face and accepts.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QFont chosen(QStringLiteral("DejaVu Serif"));
        chosen.setPointSize(20);
        dialog->setCurrentFont(chosen);
        dialog->accept();
    });
    QTest::mouseClick(panel->FontButton(), Qt::LeftButton);
    EXPECT_EQ(panel->FontList()->currentText(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(panel->SizeBox()->currentText(), QStringLiteral("20"));
}

class PositionBarTest : public PanelTest {
protected:
    // The bar asks the lambda for the view each time, so it always works on the fixture's current
    // view.
    PositionBarTest() : bar([this] { return view.get(); }) { bar.show(); }

    // Types into a box and presses Enter there.
    void Enter(QLineEdit* box, const QString& text) {
        TypeInto(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    CDrawSquare& AddRectangle(DesignRect box) {
        return AddShape(std::make_unique<CDrawSquare>(&Card(), kKindRectangle), box);
    }

    CDlgSetPos bar;
};

TEST_F(PositionBarTest, TheBoxesShowTheSoleSelectionInMillimetres) {
    CDrawSquare& shape = AddRectangle(DesignRect(47.5, 100, 297.5, 150));
    bar.XBox()->setText(QStringLiteral("kept"));
    // With nothing selected, UpdateBoxes leaves the boxes as they are.
    bar.UpdateBoxes();
    EXPECT_EQ(bar.XBox()->text(), QStringLiteral("kept"));
    ClickOn(shape);
    bar.UpdateBoxes();
    // Design units are fifths of a millimetre here: x 47.5 shows 9.5 and width 250 shows 50.
    EXPECT_EQ(bar.XBox()->text(), QStringLiteral("9.5"));
    EXPECT_EQ(bar.YBox()->text(), QStringLiteral("20"));
    EXPECT_EQ(bar.WidthBox()->text(), QStringLiteral("50"));
    EXPECT_EQ(bar.HeightBox()->text(), QStringLiteral("10"));
    // While the user types, the boxes stay as typed.
    TypeInto(bar.XBox(), QStringLiteral("3"));
    // Typing sets Editing, and while it holds, UpdateBoxes keeps the typed text.
    EXPECT_TRUE(bar.Editing());
    bar.UpdateBoxes();
    EXPECT_EQ(bar.XBox()->text(), QStringLiteral("3"));
}

// Sizes read positive whichever way an object's corners lie (a text's box
// rises from its base line); Enter on them leaves the object as it is, and a
// typed size keeps the object's own orientation.
TEST_F(PositionBarTest, SizesShowPositiveAndKeepTheObjectsOrientation) {
    CDrawText& text = AddText(QStringLiteral("DejaVu Sans"), -16);
    CDrawSquare& backwards = AddRectangle(DesignRect(250, 150, 50, 50));
    for (CDrawingObject* object : std::initializer_list<CDrawingObject*>{&text, &backwards}) {
        SCOPED_TRACE(object->KindName().toStdString());
        const DesignRect before = object->Box();
        ClickOn(*object);
        ASSERT_EQ(Card().SoleSelection(), object);
        bar.UpdateBoxes();
        // The same fifth-of-a-millimetre scale as above, with the absolute value taken because the
        // corners may lie either way.
        const double width = std::abs(before.x2 - before.x1) / 5;
        const double height = std::abs(before.y2 - before.y1) / 5;
        EXPECT_EQ(bar.WidthBox()->text(), TrimmedMillimetres(width));
        EXPECT_EQ(bar.HeightBox()->text(), TrimmedMillimetres(height));
        // Enter on an unchanged size box leaves the box exactly as it was.
        QTest::keyClick(bar.HeightBox(), Qt::Key_Return);
        EXPECT_EQ(object->Box(), before);
    }
    ClickOn(backwards);
    bar.UpdateBoxes();
    Enter(bar.WidthBox(), QStringLiteral("30"));
    // Width 30 mm is 150 units, laid out so CornerA stays to the right of and below CornerB, as
    // before.
    EXPECT_DOUBLE_EQ(backwards.CornerA().x - backwards.CornerB().x, 150.0);
    EXPECT_DOUBLE_EQ(backwards.CornerA().y - backwards.CornerB().y, 100.0);
}

TEST_F(PositionBarTest, TheLockKeepsTheProportionsOfTheBoxThatHasTheFocus) {
    CDrawSquare& shape = AddRectangle(DesignRect(50, 50, 250, 150)); // 40 x 20 mm
    ClickOn(shape);
    bar.UpdateBoxes();
    // With the lock on, the box that gets Enter decides. Its value sets that side, and the other
    // side follows the old ratio.
    QTest::mouseClick(bar.AspectLock(), Qt::LeftButton);
    ASSERT_TRUE(bar.AspectLock()->isChecked());
    TypeInto(bar.XBox(), QStringLiteral("2"));
    TypeInto(bar.YBox(), QStringLiteral("4"));
    Enter(bar.WidthBox(), QStringLiteral("30"));
    EXPECT_FALSE(bar.Editing());
    // Width 30 mm, with the 2:1 ratio kept, gives 150 by 75 units. The typed x 2 and y 4 move
    // CornerA to 10, 20.
    EXPECT_DOUBLE_EQ(shape.CornerB().x - shape.CornerA().x, 150.0);
    EXPECT_DOUBLE_EQ(shape.CornerB().y - shape.CornerA().y, 75.0);
    EXPECT_DOUBLE_EQ(shape.CornerA().x, 10.0);
    EXPECT_DOUBLE_EQ(shape.CornerA().y, 20.0);

    TypeInto(bar.WidthBox(), QStringLiteral("40"));
    Enter(bar.HeightBox(), QStringLiteral("30"));
    // Enter lands in the height box, so its 30 mm (150 units) rules. The width becomes 300, and
    // the 40 typed into the width box is ignored.
    EXPECT_DOUBLE_EQ(shape.CornerB().x - shape.CornerA().x, 300.0);
    EXPECT_DOUBLE_EQ(shape.CornerB().y - shape.CornerA().y, 150.0);
}

TEST_F(PositionBarTest, EverySelectedObjectTakesThePlaceAndSizeInOneUndoStep) {
    CDrawSquare& first = AddRectangle(DesignRect(50, 50, 250, 150));
    CDrawSquare& second = AddRectangle(DesignRect(400, 60, 450, 200));
    ClickOn(first);
    // A Ctrl-click on the second rectangle's left edge adds it to the selection.
    Click(DesignPoint{400, 130}, Qt::ControlModifier);
    ASSERT_EQ(Card().SelectionCount(), 2);
    TypeInto(bar.XBox(), QStringLiteral("10"));
    TypeInto(bar.YBox(), QStringLiteral("12"));
    TypeInto(bar.WidthBox(), QStringLiteral("20"));
    // Enter applies all four typed boxes to each selected object: 10, 12, 20 and 8 mm give 50, 60,
    // 150 and 100 units.
    Enter(bar.HeightBox(), QStringLiteral("8"));
    for (const CDrawSquare* shape : {&first, &second}) {
        EXPECT_EQ(shape->Box(), DesignRect(50, 60, 150, 100));
    }
    // A single StepBack restores both objects, so the change is one undo step.
    Card().StepBack();
    const auto& objects = Card().Objects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->Box(), DesignRect(50, 50, 250, 150));
    EXPECT_EQ(objects[1]->Box(), DesignRect(400, 60, 450, 200));
}

TEST_F(PositionBarTest, ChoosingAZoomZoomsTheView) {
    ChooseEntry(bar.ZoomBox(), bar.ZoomBox()->findText(QStringLiteral("400%")));
    // 400% becomes a zoom factor of 4.0.
    EXPECT_DOUBLE_EQ(view->Zoom(), 4.0);
    ChooseEntry(bar.ZoomBox(), bar.ZoomBox()->findText(QStringLiteral("25%")));
    EXPECT_DOUBLE_EQ(view->Zoom(), 0.25);
    // ShowZoomText sets the box text to the value given.
    bar.ShowZoomText(QStringLiteral("100%"));
    EXPECT_EQ(bar.ZoomBox()->currentText(), QStringLiteral("100%"));
}

} // namespace
