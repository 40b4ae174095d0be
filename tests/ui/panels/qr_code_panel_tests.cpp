// The QR code tool and panel, driven with real clicks and keys in a design
// view.
#include "ui/view/view_fixture.h"

#include "model/document/command_ids.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_qr_code.h"
#include "objects/kinds/draw_text.h"
#include "ui/panels/edit_dlg_qr_code.h"
#include "ui/panels/edit_dlg_text_edit.h"
#include "ui/panels/edit_toolbar.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// Drives the QR code tool and its edit panel through a design view, with a shown edit toolbar
// hosting the panel, so that clicks, drags, combo box keys and typed text travel the same path a
// user's would. Each test places a code, either with the tool or by adding a finished object to
// the card, then clicks inside it so the toolbar switches to the QR code panel. The panel edits
// the object at once and each change becomes its own undo step, so the tests check the object
// after every change and then walk undo backwards through them. Objects are looked up again by
// index after edits instead of keeping a pointer.
class QrCodePanelTest : public ViewTest {
protected:
    // The toolbar is shown, zoom is set to 1.0 and the view is scrolled to the origin, so the
    // design points the tests pass to Click and Drag land on the objects placed at those same
    // design coordinates.
    QrCodePanelTest() : host(nullptr, TextPanelEnvironment{}) {
        host.show();
        view->SetZoom(1.0);
        view->SetScrollPosition(0, 0, true);
    }
    // Returns null when the index is past the end or when the object there is not a QR code.
    CDrawQrCode* CodeAt(std::size_t index) {
        return index < Card().Objects().size()
                   ? dynamic_cast<CDrawQrCode*>(Card().Objects()[index].get())
                   : nullptr;
    }
    // Selects the entry before the wanted one, then presses Down, so the change arrives through a
    // key as a user makes it. The entry must be 1 or more, and the assert stops the test if the
    // key did not land on the wanted entry.
    static void ChooseEntry(QComboBox* box, int entry) {
        box->setFocus();
        box->setCurrentIndex(entry - 1);
        QTest::keyClick(box, Qt::Key_Down);
        ASSERT_EQ(box->currentIndex(), entry);
    }

    CEditToolbar host;
};

TEST_F(QrCodePanelTest, TheToolPlacesASquareCodeThatUndoTakesBack) {
    view->OnCommand(kCommandQrCodeTool);
    EXPECT_EQ(host.CurrentPanel(), host.QrCodePanel()) << "the content is chosen before placing";
    // The drag is 120 wide and 70 high, but the expected box below is 120 by 120 (50 + 120 = 170):
    // the width is kept and the height is made equal to it.
    Drag({100, 50}, {220, 120});
    ASSERT_EQ(Card().Objects().size(), 1u);
    CDrawQrCode* code = CodeAt(0);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->Box(), DesignRect(100, 50, 220, 170));
    EXPECT_EQ(code->mode, QrMode::VCard);
    EXPECT_FALSE(code->Symbol().IsEmpty());
    // After one placement the card is back on the edit tool.
    EXPECT_EQ(Card().CurrentTool()->KindCode(), kKindEditTool);

    view->OnCommand(kCommandUndo);
    EXPECT_TRUE(Card().Objects().empty());
    view->OnCommand(kCommandRedo);
    ASSERT_NE(CodeAt(0), nullptr);
    EXPECT_EQ(CodeAt(0)->Box(), DesignRect(100, 50, 220, 170));
}

TEST_F(QrCodePanelTest, PanelChangesApplyAtOnceAndUndoOneByOne) {
    // Index 0 holds a text field, which the field mode can bind to. The QR code is added second,
    // at index 1.
    auto field = std::make_unique<CDrawText>(&Card());
    field->SetName(QStringLiteral("网址"));
    field->SetCornerA(DesignPoint{400, 100});
    field->SetText(QStringLiteral("https://www.corvessa.example/"));
    Card().Add(std::move(field));
    auto placed = std::make_unique<CDrawQrCode>(&Card());
    placed->SetCornerA(DesignPoint{100, 50});
    placed->SetCornerB(DesignPoint{200, 150});
    placed->SetAwaitingFirstPoint(false);
    Card().Add(std::move(placed));
    CDrawQrCode* code = CodeAt(1);
    const QrSymbol contactCard = code->Symbol();

    Click({150, 100});
    CEditDlgQrCode* panel = host.QrCodePanel();
    ASSERT_EQ(host.CurrentPanel(), panel);
    // The code starts in VCard mode, where the text edit is disabled; the field list holds the
    // card's only text object.
    EXPECT_FALSE(panel->TextEdit()->isEnabled());
    EXPECT_EQ(panel->FieldBox()->count(), 1);
    EXPECT_EQ(panel->FieldBox()->itemText(0), QStringLiteral("网址"));

    ChooseEntry(panel->ModeBox(), static_cast<int>(QrMode::Field));
    code = CodeAt(1);
    EXPECT_EQ(code->mode, QrMode::Field);
    EXPECT_TRUE(panel->FieldBox()->isEnabled());
    // Field mode takes the first listed field, and the code's content becomes that field's text.
    EXPECT_EQ(code->field, QStringLiteral("网址"));
    EXPECT_EQ(code->Content(), QStringLiteral("https://www.corvessa.example/"));

    ChooseEntry(panel->ModeBox(), static_cast<int>(QrMode::Text));
    panel->TextEdit()->setFocus();
    QTest::keyClicks(panel->TextEdit(), QStringLiteral("tel:+86"));
    EXPECT_EQ(code->Content(), QStringLiteral("tel:+86"));
    ChooseEntry(panel->LevelBox(), static_cast<int>(QrLevel::Q));
    EXPECT_EQ(code->level, QrLevel::Q);
    EXPECT_EQ(panel->LevelBox()->currentText().toStdString(), "较高 Q (25%)");
    EXPECT_TRUE(panel->Message()->isHidden());

    // Four undos follow, one for each change: the level, the typing, the switch to Text and the
    // switch to Field. Together they bring back the original symbol.
    view->OnCommand(kCommandUndo);
    code = CodeAt(1);
    EXPECT_EQ(code->level, QrLevel::M);
    EXPECT_EQ(code->text, QStringLiteral("tel:+86"));
    view->OnCommand(kCommandUndo);
    code = CodeAt(1);
    EXPECT_TRUE(code->text.isEmpty()) << "the typing was one step";
    EXPECT_EQ(code->mode, QrMode::Text);
    view->OnCommand(kCommandUndo);
    view->OnCommand(kCommandUndo);
    code = CodeAt(1);
    EXPECT_EQ(code->mode, QrMode::VCard);
    EXPECT_EQ(code->Symbol(), contactCard);
}

TEST_F(QrCodePanelTest, TypingBeyondTheCapacityShowsTheMessage) {
    auto placed = std::make_unique<CDrawQrCode>(&Card());
    placed->SetCornerA(DesignPoint{100, 50});
    placed->SetCornerB(DesignPoint{200, 150});
    placed->SetAwaitingFirstPoint(false);
    placed->mode = QrMode::Text;
    placed->level = QrLevel::H;
    // The text starts two short of the H-level byte capacity, so the single character typed below
    // must push it over.
    placed->text = QString(QrByteCapacity(QrLevel::H) - 2, QLatin1Char('x'));
    Card().Add(std::move(placed));

    Click({150, 100});
    CEditDlgQrCode* panel = host.QrCodePanel();
    ASSERT_EQ(host.CurrentPanel(), panel);
    EXPECT_TRUE(panel->Message()->isHidden());
    panel->TextEdit()->setFocus();
    panel->TextEdit()->end(false);
    // A key that types a Chinese character, as an input method delivers it.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("二"));
    QApplication::sendEvent(panel->TextEdit(), &typed);
    // The over-capacity state shows at once in the panel's message, and the repaint runs with the
    // code over capacity.
    EXPECT_TRUE(CodeAt(0)->IsOverCapacity());
    EXPECT_FALSE(panel->Message()->isHidden());
    EXPECT_TRUE(panel->Message()->text().contains(QStringLiteral("1274")));
    view->RepaintAll();

    // Removing the one character brings the text back under capacity and hides the message again.
    QTest::keyClick(panel->TextEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(CodeAt(0)->IsOverCapacity());
    EXPECT_TRUE(panel->Message()->isHidden());
}

} // namespace
