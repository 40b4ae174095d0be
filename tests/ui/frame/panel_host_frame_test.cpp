// The main window's panel host, position bar and bar layout.
#include "base/services/registry.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "objects/kinds/draw_text.h"
#include "ui/frame/main_frame.h"
#include "ui/panels/dlg_set_pos.h"
#include "ui/panels/edit_dlg_no_tool.h"
#include "ui/panels/edit_dlg_text_edit.h"
#include "ui/panels/edit_toolbar.h"
#include "ui/view/orvik_view.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Selecting a text object by clicking its centre switches the property panel host to the text
// panel, and the position bar shows the selection.
TEST(PanelHostFrame, SelectingATextShowsTheTextPanelAndThePositionBarFollows) {
    COrvikRegistry registry;
    CMainFrame frame(registry);
    frame.setGeometry(100, 100, 1000, 700);
    frame.show();
    CEditToolbar* host = frame.PropertyPanelHost();
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->windowTitle(), QStringLiteral("工具"));
    // Before any design is open the host shows its empty panel.
    EXPECT_EQ(host->CurrentPanel(), host->EmptyPanel());

    frame.OnFileNew();
    COrvikView* view = frame.ActiveView();
    ASSERT_NE(view, nullptr);
    COrvikDoc& card = *view->Card();
    auto text = std::make_unique<CDrawText>(&card);
    text->text = QStringLiteral("Corvessa");
    text->SetCornerA(DesignPoint{100, 100});
    // Without this, the text would still be waiting for its first point and would not count as
    // placed.
    text->SetAwaitingFirstPoint(false);
    CDrawingObject* placed = card.Add(std::move(text));
    view->RepaintAll();
    const DesignRect box = placed->Box().Normalised();
    // The centre of the normalised box in design units is turned into viewport pixels with the
    // card's transform, so the click hits the object.
    const QPoint pixel =
        card.transform.ToDevice(DesignPoint{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2});
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pixel);
    // The click must select this object and nothing else.
    ASSERT_EQ(card.SoleSelection(), placed);
    EXPECT_EQ(host->CurrentPanel(), host->TextPanel());
    EXPECT_EQ(host->TextPanel()->TextEdit()->text(), QStringLiteral("Corvessa"));

    CDlgSetPos* bar = frame.PositionBar();
    // The position bar is the bar registered under id 153.
    ASSERT_EQ(bar, frame.Bar(153));
    // Fills the boxes from the current selection.
    bar->UpdateBoxes();
    EXPECT_EQ(bar->XBox()->text(), QStringLiteral("20"));

    // The command hides the bar and unchecks itself; a second trigger checks it again.
    frame.CommandAction(kCommandTogglePositionBar)->trigger();
    EXPECT_TRUE(frame.Bar(153)->isHidden());
    EXPECT_FALSE(frame.CommandAction(kCommandTogglePositionBar)->isChecked());
    frame.CommandAction(kCommandTogglePositionBar)->trigger();
    EXPECT_TRUE(frame.CommandAction(kCommandTogglePositionBar)->isChecked());
}

// The bar layout is written to the registry's settings when the frame closes, and a new frame
// reads it back.
TEST(PanelHostFrame, TheBarLayoutIsSavedAtClosingAndRestored) {
    COrvikRegistry registry;
    // An empty settings string makes the frame start with the default layout.
    registry.SetSettings(QString());
    {
        CMainFrame frame(registry);
        frame.show();
        frame.CommandAction(kCommandToggleRulerBar)->trigger();
        ASSERT_TRUE(frame.Bar(131)->isHidden());
        // Closing is what writes the layout into the registry.
        frame.close();
    }
    EXPECT_FALSE(registry.GetSettings().isEmpty());
    CMainFrame reopened(registry);
    reopened.show();
    // The ruler bar, id 131, stays hidden; bar 128 was never toggled and stays visible.
    EXPECT_TRUE(reopened.Bar(131)->isHidden());
    EXPECT_FALSE(reopened.Bar(128)->isHidden());
    // Leaves the settings empty for other tests.
    registry.SetSettings(QString());
}

} // namespace
