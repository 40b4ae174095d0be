/*
 * Checks how the main frame routes commands between itself and the active design view, using a
 * fake view whose taken set decides which commands it claims and whose states map gives each
 * command's enabled and checked flags. Each test opens a design with OnFileNew, which builds the
 * view through the factory the fixture installs. It then fills the view's states and calls
 * UpdateCommandStates so the actions pick them up before anything is triggered. Commands the view
 * does not take fall to the frame, which either handles them itself or shows them disabled.
 * Further tests cover the bar toggles, the toolbar button lists and icons, keyboard accelerators
 * and the F1 key, which opens the manual through the replaceable URL opener hook.
 */
#include "base/services/process_hooks.h"
#include "base/services/registry.h"
#include "base/services/url_opener.h"
#include "base/services/user_messages.h"
#include "model/document/command_ids.h"
#include "support/command_id_printing.h"
#include "support/recorded_messages.h"
#include "ui/frame/fake_view.h"
#include "ui/frame/frame_commands.h"
#include "ui/frame/help_commands.h"
#include "ui/frame/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

struct RoutingFixture : ::testing::Test {
    // registry and views are declared before frame, so by the language's member order they are
    // constructed before the frame uses them and destroyed after it.
    RoutingFixture() : frame(registry) {
        // Installed before any design opens, so every view OnFileNew creates comes from the fake
        // factory and is reachable through views.last.
        frame.SetDesignViewFactory(views.Factory());
        frame.resize(1000, 700);
    }

    COrvikRegistry registry;
    FakeViewFactory views;
    CMainFrame frame;
};

} // namespace

TEST_F(RoutingFixture, TheActiveViewTakesACommandBeforeTheFrame) {
    // Seeded before OnFileNew so the view built next takes these two commands; that view's own
    // taken set is what gets cleared further down.
    views.taken = {kCommandFileNew, kCommandRectangleTool};
    frame.OnFileNew();
    FakeView* view = views.last;
    ASSERT_NE(view, nullptr);
    // Each state pair is {enabled, checked}, as the next test shows when {true, true} gives an
    // enabled, checked action.
    view->states[kCommandFileNew] = {true, false};
    view->states[kCommandRectangleTool] = {true, false};
    // Action states are refreshed only here, so this call must follow the state edits and come
    // before the triggers.
    frame.UpdateCommandStates();

    frame.CommandAction(kCommandFileNew)->trigger();
    frame.CommandAction(kCommandRectangleTool)->trigger();
    // Both commands reached the view in trigger order, including FileNew, which the frame can also
    // handle itself.
    EXPECT_EQ(view->received, (std::vector<CommandId>{kCommandFileNew, kCommandRectangleTool}));
    // The view took "new", so the frame opened no second window.
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 1);

    // With the view taking nothing and reporting no state, the next refresh leaves every command
    // to the frame.
    view->taken.clear();
    view->states.clear();
    frame.UpdateCommandStates();
    // A command that nobody takes is disabled and does nothing.
    EXPECT_FALSE(frame.CommandAction(kCommandRectangleTool)->isEnabled());
    // FileNew now falls through to the frame, which opens a second design window, so the count
    // goes from 1 to 2.
    frame.CommandAction(kCommandFileNew)->trigger();
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 2);
}

TEST_F(RoutingFixture, StatesComeFromTheViewAndUntakenCommandsAreDisabled) {
    frame.OnFileNew();
    FakeView* view = views.last;
    view->states[kCommandRectangleTool] = {true, true};
    view->states[kCommandUndo] = {false, false};
    frame.UpdateCommandStates();

    // The same QAction is kept so the later refresh can be checked on it.
    QAction* rectangle = frame.CommandAction(kCommandRectangleTool);
    EXPECT_TRUE(rectangle->isEnabled());
    EXPECT_TRUE(rectangle->isChecked());
    EXPECT_FALSE(frame.CommandAction(kCommandUndo)->isEnabled());
    // Nobody answers for the align commands yet: shown disabled.
    EXPECT_FALSE(frame.CommandAction(kCommandAlignLeft)->isEnabled());
    // The frame's own commands stay available.
    EXPECT_TRUE(frame.CommandAction(kCommandFileSave)->isEnabled());
    EXPECT_TRUE(frame.CommandAction(kCommandAppAbout)->isEnabled());

    // The check mark moves from rectangle to ellipse, so the next refresh must clear the old mark
    // as well as set the new one.
    view->states[kCommandRectangleTool] = {true, false};
    view->states[kCommandEllipseTool] = {true, true};
    frame.UpdateCommandStates();
    EXPECT_FALSE(rectangle->isChecked());
    EXPECT_TRUE(frame.CommandAction(kCommandEllipseTool)->isChecked());
}

TEST_F(RoutingFixture, WithoutADesignSavingIsDisabled) {
    // No OnFileNew here, so no design window or view exists when the states are computed.
    frame.UpdateCommandStates();
    EXPECT_FALSE(frame.CommandAction(kCommandFileSave)->isEnabled());
    EXPECT_TRUE(frame.CommandAction(kCommandFileNew)->isEnabled());
}

TEST_F(RoutingFixture, BarTogglesHideAndShowTheirBarsWithCheckMarks) {
    // The frame must be shown, because a bar inside a hidden window never reports isVisible true,
    // which would make the hide and show checks meaningless.
    frame.show();
    // Each toggle command is paired with the number frame.Bar looks up for the bar it governs.
    const std::pair<CommandId, int> toggles[] = {
        {kCommandToggleFileBar, 128},     {kCommandToggleRulerBar, 131},
        {kCommandToggleToolBar, 133},     {kCommandToggleBlockBar, 135},
        {kCommandToggleAlignBar, 154},    {kCommandTogglePositionDisplay, 550},
        {kCommandTogglePositionBar, 153},
    };
    for (const auto& [command, bar] : toggles) {
        SCOPED_TRACE(command);
        ASSERT_NE(frame.Bar(bar), nullptr);
        // Every bar starts shown, so after a refresh each toggle starts checked. The two triggers
        // then hide and reshow the bar, and the mark follows each one without another refresh.
        frame.UpdateCommandStates();
        EXPECT_TRUE(frame.CommandAction(command)->isChecked());
        frame.CommandAction(command)->trigger();
        EXPECT_FALSE(frame.Bar(bar)->isVisible());
        EXPECT_FALSE(frame.CommandAction(command)->isChecked());
        frame.CommandAction(command)->trigger();
        EXPECT_TRUE(frame.Bar(bar)->isVisible());
        EXPECT_TRUE(frame.CommandAction(command)->isChecked());
    }
}

TEST_F(RoutingFixture, ToolbarsCarryTheirButtonsWithThemedIcons) {
    // Expected buttons per bar number, in order, with kSeparator standing where a separator sits.
    const std::pair<int, std::vector<CommandId>> expected[] = {
        {128,
         {kCommandFileNew, kCommandFileOpen, kCommandFileSave, kSeparator, kCommandCut,
          kCommandCopy, kCommandPaste, kSeparator, kCommandPrint}},
        {131,
         {kCommandHorizontalRulerTool, kCommandVerticalRulerTool, kSeparator, kCommandZoomTool,
          kCommandDelete, kCommandEditTool}},
        {133,
         {kCommandTextTool, kCommandPolygonTool, kCommandEllipseTool, kCommandRectangleTool,
          kCommandArcTool, kCommandQrCodeTool}},
        {135, {kCommandDragBlock, kCommandMoveBlock, kCommandDuplicateBlock, kCommandRotateBlock}},
        {154,
         {kCommandAlignLeft, kCommandAlignRight, kCommandAlignTop, kCommandAlignBottom,
          kCommandCentreHorizontally, kCommandCentreVertically, kCommandSpaceHorizontally,
          kCommandSpaceVertically, kCommandSameWidth, kCommandSameHeight, kCommandSameSize}},
    };
    for (const auto& [bar, buttons] : expected) {
        SCOPED_TRACE(bar);
        std::vector<CommandId> shown;
        for (QAction* action : frame.Bar(bar)->actions()) {
            // Buttons carry their CommandId in data(), and separators are recorded as kSeparator,
            // so the order and the grouping are compared in one go.
            shown.push_back(action->isSeparator() ? kSeparator : CommandId{action->data().toInt()});
            if (!action->isSeparator()) {
                SCOPED_TRACE(action->data().toInt());
                // Every button's picture comes from the icon theme at both
                // toolbar sizes.
                const FrameCommand* command = FindFrameCommand(CommandId{action->data().toInt()});
                ASSERT_NE(command, nullptr);
                EXPECT_TRUE(QIcon::hasThemeIcon(command->icon)) << command->icon.toStdString();
                // Both the 16 and the 22 pixel pixmaps must be non-null, so the icon draws at
                // either toolbar size.
                EXPECT_FALSE(action->icon().pixmap(16, 16).isNull());
                EXPECT_FALSE(action->icon().pixmap(22, 22).isNull());
            }
        }
        EXPECT_EQ(shown, buttons);
    }
}

TEST_F(RoutingFixture, AcceleratorsSendTheirCommandsToTheView) {
    struct Accelerator {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        CommandId command;
    };
    // Each row is one key and modifier combination and the single command it must deliver. Some
    // commands have two keys, for example Copy on Ctrl+C and Ctrl+Insert, and Cut on Ctrl+X and
    // Shift+Delete.
    const Accelerator table[] = {
        {Qt::Key_N, Qt::ControlModifier, kCommandFileNew},
        {Qt::Key_O, Qt::ControlModifier, kCommandFileOpen},
        {Qt::Key_S, Qt::ControlModifier, kCommandFileSave},
        {Qt::Key_P, Qt::ControlModifier, kCommandPrint},
        {Qt::Key_I, Qt::ControlModifier, kCommandImport},
        {Qt::Key_C, Qt::ControlModifier, kCommandCopy},
        {Qt::Key_X, Qt::ControlModifier, kCommandCut},
        {Qt::Key_V, Qt::ControlModifier, kCommandPaste},
        {Qt::Key_U, Qt::ControlModifier, kCommandCopyPaste},
        {Qt::Key_E, Qt::ControlModifier, kCommandCopyTo},
        {Qt::Key_Z, Qt::ControlModifier, kCommandUndo},
        {Qt::Key_Y, Qt::ControlModifier, kCommandRedo},
        {Qt::Key_Delete, Qt::NoModifier, kCommandDelete},
        {Qt::Key_Delete, Qt::ShiftModifier, kCommandCut},
        {Qt::Key_Escape, Qt::NoModifier, kCommandEditTool},
        {Qt::Key_F6, Qt::NoModifier, kCommandTogglePositionBar},
        {Qt::Key_Insert, Qt::ControlModifier, kCommandCopy},
        {Qt::Key_Insert, Qt::ShiftModifier, kCommandPaste},
        {Qt::Key_Backspace, Qt::AltModifier, kCommandUndo},
    };
    // A set, so a command reached by two keys is seeded into the view only once.
    std::set<CommandId> commands;
    for (const Accelerator& accelerator : table) {
        commands.insert(accelerator.command);
    }
    views.taken = commands;
    frame.OnFileNew();
    FakeView* view = views.last;
    for (const CommandId command : commands) {
        view->states[command] = {true, false};
    }
    frame.UpdateCommandStates();
    // Shortcuts reach only an active window with keyboard focus, so the frame is shown and
    // activated and the view is focused before any key is sent.
    frame.show();
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    view->setFocus();

    for (const Accelerator& accelerator : table) {
        SCOPED_TRACE(accelerator.command);
        // Cleared for each key, so each press must deliver exactly its one command; a key that
        // reaches nothing, or delivers twice, fails.
        view->received.clear();
        QTest::keyClick(view, accelerator.key, accelerator.modifiers);
        EXPECT_EQ(view->received, std::vector<CommandId>{accelerator.command});
    }
}

TEST_F(RoutingFixture, F1OpensTheManualAndTheOtherFunctionKeysDoNothing) {
    // The view takes every command of the frame but help, and the tools of
    // the kinds no toolbar offers, so a command sent by any key is seen.
    for (const FrameCommand& command : FrameCommands()) {
        if (command.id != kCommandHelp) {
            views.taken.insert(command.id);
        }
    }
    views.taken.insert({kCommandLabelTool, kCommandWireTool, kCommandBusNameTool, kCommandBusTool,
                        kCommandBusEntryTool, kCommandBusEntryOtherWayTool});
    // Collects every URL the frame asks to open. The hook replaces ProcessHooks::urlOpener for
    // this scope and reports success.
    QList<QUrl> opened;
    const ScopedHook<UrlOpener> opener(&ProcessHooks::urlOpener, [&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    // Records user messages shown from here on, so an error raised by any key is caught.
    const RecordedMessages recorded;
    frame.OnFileNew();
    FakeView* view = views.last;
    for (const CommandId command : views.taken) {
        view->states[command] = {true, false};
    }
    frame.UpdateCommandStates();
    frame.show();
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    view->setFocus();

    // F6 is left out because the accelerator table binds it to the position bar toggle; F1 is
    // tried on its own afterwards.
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F7, Qt::Key_F8,
                        Qt::Key_F9, Qt::Key_F10}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QTest::keyClick(view, key);
        // received is not cleared between keys, so it must stay empty through the whole loop.
        EXPECT_EQ(view->received, std::vector<CommandId>{});
        EXPECT_EQ(opened, QList<QUrl>{});
        EXPECT_EQ(recorded.messages, QStringList{});
    }
    // No function key opened a design: still only the window from OnFileNew.
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 1);

    // Stops the test early when the manual is missing, since the expected URL would then point to
    // no file.
    ASSERT_TRUE(QFileInfo(HelpFilePath()).isFile()) << "the manual lies beside the test program";
    QTest::keyClick(view, Qt::Key_F1);
    // F1 hands the help file path to the URL opener as a local file URL, exactly once.
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(HelpFilePath())});
    // Help is left out of the view's taken set and the view receives nothing, so F1 is handled by
    // the frame alone.
    EXPECT_EQ(view->received, std::vector<CommandId>{});
    EXPECT_EQ(recorded.messages, QStringList{});
}
