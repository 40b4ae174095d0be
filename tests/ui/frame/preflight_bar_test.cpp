/*
 * Tests the preflight check inside the main frame: the Tools menu command opens a dock that lists
 * findings, clicking a row selects the object concerned, the list updates by itself after edits
 * and after limit changes in the settings, and the print-PDF dialog lists the errors. The fixture
 * builds a design of two 960 × 280 cards. The second card holds a band whose left edge is at x =
 * 2, and that band is the design's single error until a test moves it. The tests read the findings
 * through the dock's tree widget and its summary label.
 */
#include "base/services/registry.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_square.h"
#include "support/empty_settings_store.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/preflight_bar.h"
#include "ui/frame/print_pdf_export.h"
#include "ui/view/orvik_view.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A new design of two cards of the usual page in the frame; the second card
// holds a band that stops short of the bleed at its left.
class PreflightFrameTest : public ::testing::Test {
protected:
    PreflightFrameTest() : frame(registry) {
        frame.resize(1000, 700);
        frame.show();
        frame.OnFileNew();
        design = &frame.ActiveDesignWindow()->Design();
        // A new design may start with fewer cards than needed; cards are appended until there are
        // two.
        while (design->CardCount() < 2) {
            design->AppendNewCard();
        }
        for (int i = 0; i < design->CardCount(); ++i) {
            // Every card gets the same page size, so each finding depends only on its objects.
            design->Card(i)->details.pageWidth = 960;
            design->Card(i)->details.pageHeight = 280;
        }
        auto band = std::make_unique<CDrawSquare>(design->Card(1), kKindRectangle);
        band->SetName(QStringLiteral("色条"));
        // The left edge at x = 2 is what keeps the band out of the bleed; at x = 0 it passes.
        band->SetCornerA({2, 200});
        band->SetCornerB({300, 280});
        band->SetAwaitingFirstPoint(false);
        // A style with no line is added to the card's styles, and its returned index becomes the
        // band's lineStyle.
        band->lineStyle = static_cast<std::uint16_t>(design->Card(1)->options.styles.Add(
            std::make_unique<ListOfStyles>(kLineStyleNone, 0, MakeCmyk(0, 0, 0, 255)), -1));
        // The card takes ownership; cut is only a pointer kept for later checks.
        cut = design->Card(1)->Add(std::move(band));
        // Nothing is selected at the start, so the click in the test is what selects the band.
        design->Card(1)->DeselectAll();
    }

    // The tree widget that lists the findings in the preflight dock.
    QTreeWidget& List() const { return *frame.PreflightBar()->List(); }

    // Declared before frame, so the registry exists when frame is constructed with it.
    COrvikRegistry registry;
    CMainFrame frame;
    COrvikMultiDoc* design = nullptr;
    CDrawingObject* cut = nullptr;
};

// The command is in the Tools menu. Triggering it shows the dock with one error row for the band,
// and a click on that row leads to the object.
TEST_F(PreflightFrameTest, TheToolsCommandListsFindingsAndLeadsToTheObject) {
    QAction* command = frame.CommandAction(kCommandPreflight);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("印前检查"));
    const QList<QAction*> menus = frame.menuBar()->actions();
    // The Tools menu is found by its text, including the accelerator marker.
    const auto tools = std::find_if(menus.begin(), menus.end(), [](QAction* menu) {
        return menu->text() == QStringLiteral("工具(&T)");
    });
    ASSERT_NE(tools, menus.end());
    EXPECT_TRUE((*tools)->menu()->actions().contains(command));
    EXPECT_FALSE(frame.PreflightDock()->isVisible());

    // Command states are updated first; a disabled action would ignore the trigger.
    frame.UpdateCommandStates();
    command->trigger();
    EXPECT_TRUE(frame.PreflightDock()->isVisible());
    ASSERT_EQ(List().topLevelItemCount(), 1);
    QTreeWidgetItem* row = List().topLevelItem(0);
    // Column 0 counts cards from 1, so the second card shows 2.
    EXPECT_EQ(row->text(0), QStringLiteral("2"));
    EXPECT_EQ(row->text(1), QStringLiteral("色条"));
    // The reason text names the bleed.
    EXPECT_TRUE(row->text(2).contains(QStringLiteral("出血")));
    EXPECT_FALSE(row->icon(0).isNull());
    EXPECT_EQ(frame.PreflightSummary()->text(),
              QStringLiteral("印前检查：1 个错误，0 个警告，0 个提示"));

    // A click makes the second card current with the band selected alone.
    ASSERT_EQ(design->ActiveIndex(), 0);
    // Scrolling first makes sure the row's rectangle is on screen before it is clicked.
    List().scrollToItem(row);
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {},
                      List().visualItemRect(row).center());
    EXPECT_EQ(design->ActiveIndex(), 1);
    EXPECT_TRUE(design->Card(1)->IsSelected(cut));
    EXPECT_EQ(design->Card(1)->SelectionCount(), 1);

    // Moved into the bleed, the band passes; the list follows by itself.
    cut->SetCornerA(DesignPoint{0, cut->CornerA().y});
    // The list updates through the event loop and not in this call, so the test polls for up to 3
    // s.
    EXPECT_TRUE(QTest::qWaitFor([this] { return List().topLevelItemCount() == 0; }, 3000));
    EXPECT_EQ(frame.PreflightSummary()->text(),
              QStringLiteral("印前检查：0 个错误，0 个警告，0 个提示"));
}

// A limit changed in the settings is checked on every card, not only on the
// one on screen: a 0.1 mm outline on the second card becomes a hairline.
TEST_F(PreflightFrameTest, TheListFollowsTheLimitsInTheSettings) {
    const EmptySettingsStore emptyStore;
    COrvikDoc& second = *design->Card(1);
    auto outlined = std::make_unique<CDrawSquare>(&second, kKindRectangle);
    outlined->SetCornerA({100, 50});
    outlined->SetCornerB({200, 150});
    outlined->SetAwaitingFirstPoint(false);
    outlined->lineStyle = static_cast<std::uint16_t>(second.options.styles.Add(
        std::make_unique<ListOfStyles>(0, 1000, MakeCmyk(0, 0, 0, 255)), -1));
    second.Add(std::move(outlined));
    // Before the change only the band's error is listed.
    frame.ShowPreflight();
    ASSERT_EQ(List().topLevelItemCount(), 1);
    // Changing the setting alone is enough; the list is rebuilt without another command.
    registry.SetPreflightThinnestLineMm(0.2);
    EXPECT_TRUE(QTest::qWaitFor([this] { return List().topLevelItemCount() == 2; }, 3000));
    EXPECT_EQ(frame.PreflightSummary()->text(),
              QStringLiteral("印前检查：1 个错误，1 个警告，0 个提示"));
}

TEST_F(PreflightFrameTest, ThePrintPdfDialogListsErrorsAndCancelWritesNothing) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cards.pdf"));
    bool dialogSeen = false;
    // The callback runs inside the modal dialog's event loop, after the command has opened it.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CDlgPrintPdf*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialogSeen = true;
        // The dialog lists the findings in a child widget found by its object name; only the
        // band's error is there.
        auto* findings = dialog->findChild<QListWidget*>(QStringLiteral("preflightFindings"));
        ASSERT_NE(findings, nullptr);
        ASSERT_EQ(findings->count(), 1);
        EXPECT_TRUE(findings->item(0)->text().contains(QStringLiteral("色条")));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("file"));
        // A path is filled in before cancelling, so a written file would show that cancel did not
        // stop the export.
        file->setText(path);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    frame.UpdateCommandStates();
    frame.CommandAction(kCommandExportPrintPdf)->trigger();
    ASSERT_TRUE(dialogSeen);
    EXPECT_FALSE(QFileInfo::exists(path));
    // The design has an error: the list is shown as well.
    EXPECT_TRUE(frame.PreflightDock()->isVisible());
    EXPECT_EQ(List().topLevelItemCount(), 1);
}

} // namespace
