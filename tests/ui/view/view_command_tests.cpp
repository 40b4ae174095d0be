// The view's zoom tool, find and storage-mode key, driven as a user would.
#include "view_fixture.h"

#include "base/services/process_hooks.h"
#include "base/services/user_messages.h"
#include "model/design_format/design_file.h"
#include "model/document/command_ids.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"
#include "ui/view/find_box.h"
#include "ui/view/view_geometry.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace {

// Fixture for the view command tests: zoom 1 with scrolling at 0,0.
class ViewCommandTest : public ViewTest {
protected:
    ViewCommandTest() {
        view->SetZoom(1.0);
        view->SetScrollPosition(0, 0, true);
    }
    // Adds an 80 x 20 text box at `at` to the given card, which need not be the active one,
    // without selecting it.
    void AddText(COrvikDoc& card, const QString& text, DesignPoint at) {
        auto object = std::make_unique<CDrawText>(&card);
        object->text = text;
        object->SetCornerA(at);
        object->SetCornerB(DesignPoint{at.x + 80, at.y + 20});
        object->SetAwaitingFirstPoint(false);
        card.Add(std::move(object));
    }
    // Runs find, entering `text` into the dialog (QTest types ASCII only)
    // and pressing Return for its default button "查找".
    void FindTyping(const QString& text) {
        // OnCommand opens the dialog modally and does not return until the dialog closes. The
        // zero-delay timer therefore fires inside the dialog's own event loop, where it finds the
        // dialog as the active modal widget, fills in the text and presses Return.
        QTimer::singleShot(0, [text] {
            auto* dialog = qobject_cast<CDlgFindBox*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->TextEdit()->setText(text);
            QTest::keyClick(dialog->TextEdit(), Qt::Key_Return);
        });
        view->OnCommand(kCommandFind);
    }
    // Counts the card's error-marker objects, which find adds for its hits.
    static long MarkersOn(const COrvikDoc& card) {
        return std::count_if(card.Objects().begin(), card.Objects().end(), [](const auto& object) {
            return object->KindCode() == kKindErrorMarker;
        });
    }
};

TEST_F(ViewCommandTest, ZoomToolZoomsInOnTheClickAndOutOnTheRightClick) {
    view->OnCommand(kCommandZoomTool);
    CommandState state;
    ASSERT_TRUE(view->UpdateCommand(kCommandZoomTool, state));
    EXPECT_TRUE(state.checked);
    const DesignPoint clicked{400, 150};
    Click(clicked);
    QApplication::processEvents();
    // One left click zooms in by one step from 1.0.
    EXPECT_DOUBLE_EQ(view->Zoom(), ZoomedIn(1.0));
    const QPoint middle(300, 200);
    // The clicked point is moved to the middle of the 600 x 400 window, (300,200), to within 2
    // pixels.
    EXPECT_LE((PixelOf(clicked) - middle).manhattanLength(), 2) << "the clicked point is centred";

    Send(QEvent::MouseButtonPress, clicked, Qt::RightButton);
    Send(QEvent::MouseButtonRelease, clicked, Qt::RightButton);
    QApplication::processEvents();
    // The right click zooms out by one step from the zoomed-in value.
    EXPECT_DOUBLE_EQ(view->Zoom(), ZoomedOut(ZoomedIn(1.0)));
    ASSERT_NE(Card().CurrentTool(), nullptr);
    EXPECT_EQ(Card().CurrentTool()->ToolCommandId(), kCommandZoomTool) << "the tool stays";
}

TEST_F(ViewCommandTest, FindListsHitsOfEveryCardAndMarksThemUnsaved) {
    AddText(Card(), QStringLiteral("电话 123"), {100, 40});
    AddText(Card(), QStringLiteral("传真 456"), {100, 90});
    auto box = std::make_unique<CDrawSquare>(&Card(), kKindRectangle);
    box->SetCornerB(DesignPoint{50, 50});
    Card().Add(std::move(box));
    // The inserted card gets one text with both numbers, so each search below has a hit on both
    // cards.
    COrvikDoc* second = &design.InsertCard(0, nullptr);
    AddText(*second, QStringLiteral("手机 123 456"), {30, 30});
    view->SelectCard(0);
    // The modified flag is cleared here, so the check below sees only what find changes.
    design.SetModified(false);

    FindTyping(QStringLiteral("123"));
    ASSERT_NE(view->FindResults(), nullptr);
    QStringList lines;
    for (int i = 0; i < view->FindResults()->count(); ++i) {
        lines.append(view->FindResults()->item(i)->text());
    }
    // One line per hit, in card order. The rectangle and the text with 456 do not match 123.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Text: 电话 123"), QStringLiteral("Text: 手机 123 456")}));
    EXPECT_TRUE(view->FindResults()->isVisible());
    EXPECT_EQ(MarkersOn(Card()), 1);
    EXPECT_EQ(MarkersOn(*second), 1);
    EXPECT_FALSE(design.IsModified()) << "markers change nothing that is saved";

    // A second search replaces the markers of the first.
    FindTyping(QStringLiteral("456"));
    // The search for 456 finds the first card's second text and the second card's text, and each
    // card still has just one marker.
    EXPECT_EQ(view->FindResults()->count(), 2);
    EXPECT_EQ(MarkersOn(Card()), 1);
    EXPECT_EQ(MarkersOn(*second), 1);

    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("found.dsn"));
    ASSERT_TRUE(SaveDesignFile(design, path));
    COrvikMultiDoc reopened;
    ASSERT_TRUE(LoadDesignFile(reopened, path));
    // The reopened cards hold their 3 and 1 objects without markers, so the markers are never
    // written to the file.
    EXPECT_EQ(reopened.Cards().at(0)->Objects().size(), 3u);
    EXPECT_EQ(reopened.Cards().at(1)->Objects().size(), 1u);
}

TEST_F(ViewCommandTest, FindWithoutHitsSaysSoAndClosesTheList) {
    AddText(Card(), QStringLiteral("电话 123"), {100, 40});
    FindTyping(QStringLiteral("123"));
    ASSERT_TRUE(view->FindResults()->isVisible());
    QStringList messages;
    // The hook replaces the user-message handler until the end of the test, so the message is
    // recorded instead of shown.
    const ScopedHook<UserMessageHandler> capture(
        &ProcessHooks::userMessage,
        [&messages](const QString& text, MessageIcon) { messages.append(text); });
    FindTyping(QStringLiteral("邮箱"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("没有找到字符串.")});
    EXPECT_FALSE(view->FindResults()->isVisible());
    // A search without hits also removes the markers of the earlier search.
    EXPECT_EQ(MarkersOn(Card()), 0);
}

TEST_F(ViewCommandTest, FindTakesAtMostSixtyThreeCharacters) {
    CDlgFindBox dialog;
    QTest::keyClicks(dialog.TextEdit(), QString(70, QLatin1Char('x')));
    // Of 70 typed characters the text box keeps 63.
    EXPECT_EQ(dialog.Text().size(), 63);
}

TEST_F(ViewCommandTest, ControlDStepsTheStorageModeRoundFromThreeToZero) {
    // A new document starts in storage mode 3. Each Ctrl+D steps the mode up by one and wraps from
    // 3 to 0.
    ASSERT_EQ(design.containerMode, 3);
    const int expected[] = {0, 1, 2, 3, 0};
    for (const int mode : expected) {
        Key(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(design.containerMode, mode);
    }
}

} // namespace
