// A design window that opens or becomes active: laid out over the whole
// window area, with the bars showing its own state.
#include "base/services/registry.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_square.h"
#include "support/empty_settings_store.h"
#include "ui/frame/child_frame.h"
#include "ui/frame/folder_frame.h"
#include "ui/frame/main_frame.h"
#include "ui/panels/dlg_set_pos.h"
#include "ui/panels/edit_dlg.h"
#include "ui/panels/edit_dlg_no_tool.h"
#include "ui/panels/edit_dlg_text_edit.h"
#include "ui/panels/edit_toolbar.h"
#include "ui/view/orvik_view.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

class DesignActivationTest : public ::testing::Test {
protected:
    // Maximizing is turned on in the registry before any window opens, so the first design window
    // starts maximized.
    DesignActivationTest() {
        registry.SetMdiMaximize(true);
        frame.resize(1280, 800);
    }
    // As at start-up: the first design window comes before the main window
    // shows.
    QMdiSubWindow* Start() {
        // Opening the first design before show follows start-up order; processEvents then lets the
        // layout settle before the checks.
        QMdiSubWindow* first = frame.OnFileNew();
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
        QApplication::processEvents();
        return first;
    }

    // Declared first, so the empty settings store is constructed before the registry and frame and
    // outlives them.
    const EmptySettingsStore emptyStore;
    COrvikRegistry registry;
    CMainFrame frame{registry};
};

TEST_F(DesignActivationTest, ANewDesignOverAMaximizedOneFillsTheArea) {
    QMdiSubWindow* first = Start();
    ASSERT_TRUE(first->isMaximized());
    ASSERT_TRUE(registry.GetMdiMaximize());
    QMdiSubWindow* second = frame.OnFileNew();
    QApplication::processEvents();
    // The MDI area's viewport is the space a maximized design window must fill exactly.
    const QSize area = frame.MdiArea()->viewport()->size();
    EXPECT_TRUE(second->isMaximized());
    EXPECT_TRUE(registry.GetMdiMaximize());
    EXPECT_EQ(second->size(), area);
    const CFolderFrame& folder = *frame.ActiveDesignWindow()->Folder();
    EXPECT_EQ(folder.size(), area);
    // The view and the folder's vertical scroll bar share the full area width with no gap.
    EXPECT_EQ(folder.View()->width() + folder.VerticalScrollBar()->width(), area.width());
}

TEST_F(DesignActivationTest, TheBarsShowTheActiveDesignsSelection) {
    QMdiSubWindow* first = Start();
    COrvikDoc& card = *frame.ActiveView()->Card();
    // A rectangle from (50, 25) to (150, 75) is added and selected so the status pane and the
    // position bar have a selection to show.
    auto square = std::make_unique<CDrawSquare>(&card, kKindRectangle);
    square->SetCornerA(DesignPoint{50, 25});
    square->SetCornerB(DesignPoint{150, 75});
    CDrawingObject* placed = card.Add(std::move(square));
    card.Select(placed);
    placed->UpdateStatusBar();
    // Zoom 2.0 on the first view gives it its own zoom text, 200%, which can be told apart after
    // switching back.
    frame.ActiveView()->SetZoom(2.0);
    CDlgSetPos& bar = *frame.PositionBar();
    bar.UpdateBoxes();
    const QList<QLabel*> panes = frame.StatusPanes();
    ASSERT_TRUE(panes[1]->text().startsWith(QStringLiteral("选中1个对象")));
    ASSERT_EQ(bar.XBox()->text(), QStringLiteral("10"));

    // A fresh design with nothing selected must clear the selection text and the position boxes
    // left by the first.
    frame.OnFileNew();
    QApplication::processEvents();
    EXPECT_EQ(panes[1]->text(), QString());
    EXPECT_EQ(bar.XBox()->text(), QString());
    EXPECT_EQ(bar.WidthBox()->text(), QString());
    EXPECT_EQ(bar.ZoomBox()->currentText(), frame.ActiveView()->ZoomText());

    // Reactivating the first window brings back its selection text, position and 200% zoom.
    frame.MdiArea()->setActiveSubWindow(first);
    QApplication::processEvents();
    EXPECT_TRUE(panes[1]->text().startsWith(QStringLiteral("选中1个对象")));
    EXPECT_EQ(bar.XBox()->text(), QStringLiteral("10"));
    EXPECT_EQ(bar.ZoomBox()->currentText(), QStringLiteral("200%"));

    // Deselecting clears the selection's text at the next idle pass.
    card.DeselectAll();
    frame.UpdateCommandStates();
    EXPECT_EQ(panes[1]->text(), QString());
}

// The panels that show; one at a time.
std::vector<CEditDlg*> ShownPanels(const CEditToolbar& host) {
    std::vector<CEditDlg*> shown;
    // Only direct children of the host count, and only the visible ones; the tests expect exactly
    // one.
    for (CEditDlg* panel : host.findChildren<CEditDlg*>(Qt::FindDirectChildrenOnly)) {
        if (panel->isVisible()) {
            shown.push_back(panel);
        }
    }
    return shown;
}

TEST_F(DesignActivationTest, OnePanelShowsThatOfTheActiveDesign) {
    QMdiSubWindow* first = Start();
    CEditToolbar& host = *frame.PropertyPanelHost();
    COrvikDoc& card = *frame.ActiveView()->Card();
    auto square = std::make_unique<CDrawSquare>(&card, kKindRectangle);
    square->SetCornerA(DesignPoint{50, 25});
    square->SetCornerB(DesignPoint{150, 75});
    CDrawingObject* placed = card.Add(std::move(square));
    // Clicks design point (50, 50), which lies inside the rectangle's x range 50 to 150 and y
    // range 25 to 75, mapped to device pixels through the card's transform.
    QTest::mouseClick(frame.ActiveView()->viewport(), Qt::LeftButton, {},
                      card.transform.ToDevice(DesignPoint{50, 50}));
    ASSERT_EQ(card.SoleSelection(), placed);
    ASSERT_EQ(host.CurrentPanel(), host.Panel(PanelKind::kShape));

    frame.OnFileNew();
    QApplication::processEvents();
    CEditDlg* const empty = host.EmptyPanel();
    CEditDlg* const text = host.TextPanel();
    EXPECT_EQ(host.CurrentPanel(), empty);
    EXPECT_EQ(ShownPanels(host), std::vector<CEditDlg*>{empty});
    COrvikView& secondView = *frame.ActiveView();
    // Choosing the text tool in the second view switches the host to the text panel.
    secondView.OnCommand(kCommandTextTool);
    EXPECT_EQ(host.CurrentPanel(), text);
    EXPECT_EQ(ShownPanels(host), std::vector<CEditDlg*>{text});

    frame.MdiArea()->setActiveSubWindow(first);
    QApplication::processEvents();
    // Going back to the first design shows the shape panel again, now bound to the first card.
    EXPECT_EQ(host.CurrentPanel(), host.Panel(PanelKind::kShape));
    EXPECT_EQ(host.Panel(PanelKind::kShape)->Card(), &card);
    EXPECT_EQ(ShownPanels(host), std::vector<CEditDlg*>{host.Panel(PanelKind::kShape)});
    EXPECT_EQ(text->OpenCount(), 0);
    EXPECT_EQ(secondView.Card()->CurrentTool()->KindCode(), kKindEditTool)
        << "the text tool left gives way to the edit tool";
    EXPECT_EQ(card.SelectionCount(), 1) << "the selection stays through the switch";
}

} // namespace
