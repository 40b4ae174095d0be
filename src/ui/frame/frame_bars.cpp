// The main window's actions, menus, toolbars, dialog bars, template bar and
// status bar, built from the command tables.
#include "ui/frame/frame_commands.h"
#include "ui/frame/icon_theme.h"
#include "ui/frame/main_frame.h"

#include "carddata/info/apply_info.h"
#include "carddata/info/info_map.h"
#include "carddata/templates/data_folders.h"
#include "model/document/command_ids.h"
#include "ui/panels/dlg_set_pos.h"
#include "ui/panels/edit_toolbar.h"
#include "ui/template_bar/dlg_temp_list.h"

#include <QAction>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <functional>

namespace {

QList<QKeySequence> KeysOf(const FrameCommand& command) {
    QList<QKeySequence> keys;
    for (const QString& key : command.keys.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        keys << QKeySequence::fromString(key, QKeySequence::PortableText);
    }
    return keys;
}

QToolBar* MakeBar(QMainWindow* frame, int resourceId, const QString& title) {
    auto* bar = new QToolBar(title, frame);
    // The bars' names key their places in the saved window layout, so they
    // stay as users' settings hold them.
    bar->setObjectName(QStringLiteral("bar%1").arg(resourceId));
    bar->setIconSize(QSize(22, 22));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    frame->addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

} // namespace

void CMainFrame::BuildActions() {
    for (const FrameCommand& command : FrameCommands()) {
        auto* action = new QAction(command.text, this);
        action->setData(static_cast<int>(command.id));
        action->setIcon(ThemeIcon(command.icon));
        action->setIconVisibleInMenu(true);
        action->setShortcuts(KeysOf(command));
        action->setToolTip(QString(command.text).remove(QLatin1Char('&')));
        if (command.id == kCommandDelete) {
            // The delete key deletes objects only where the focus is in a
            // design view (each view holds the action): in a text box it
            // edits the text, in a list it does what the list does.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        } else {
            action->setShortcutContext(Qt::WindowShortcut);
            addAction(action);
        }
        const CommandId id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
        actions.insert(id, action);
    }
}

void CMainFrame::BuildMenus() {
    const std::function<void(QMenu&, const std::vector<CommandId>&)> addItems =
        [this, &addItems](QMenu& menu, const std::vector<CommandId>& items) {
            for (const CommandId id : items) {
                if (id == kSeparator) {
                    menu.addSeparator();
                } else if (id == kOpenWindowsPlace) {
                    windowMenu = &menu;
                    connect(&menu, &QMenu::aboutToShow, this, &CMainFrame::ListOpenWindows);
                } else if (static_cast<int>(id) < 0) {
                    for (const FrameSubMenu& submenu : FrameSubMenus()) {
                        if (submenu.id == id) {
                            QMenu* added = menu.addMenu(submenu.title);
                            addItems(*added, submenu.items);
                            if (id == kRecentFilesSubMenu) {
                                recentFilesMenu = added;
                                connect(added, &QMenu::aboutToShow, this,
                                        &CMainFrame::ListRecentFiles);
                            }
                        }
                    }
                } else {
                    menu.addAction(actions.value(id));
                }
            }
            connect(&menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
        };
    for (const FrameMenu& entry : FrameMenus()) {
        addItems(*menuBar()->addMenu(entry.title), entry.items);
    }
}

void CMainFrame::BuildBars() {
    for (const FrameToolBar& entry : FrameToolBars()) {
        QToolBar* bar = MakeBar(this, entry.resourceId, entry.title);
        for (const CommandId id : entry.buttons) {
            if (id == kSeparator) {
                bar->addSeparator();
            } else {
                bar->addAction(actions.value(id));
            }
        }
        bars.insert(entry.resourceId, bar);
        barOfToggle.insert(entry.toggleCommand, entry.resourceId);
    }
    // The pointer position display (550) and the position and size bar
    // (153) in a row of their own, where their fields have room.
    addToolBarBreak(Qt::TopToolBarArea);
    QToolBar* display = MakeBar(this, 550, QStringLiteral("显示"));
    pointerPosition = new QLabel(display);
    pointerPosition->setAlignment(Qt::AlignCenter);
    pointerPosition->setMinimumWidth(140);
    display->addWidget(pointerPosition);
    bars.insert(550, display);
    barOfToggle.insert(kCommandTogglePositionDisplay, 550);
    positionBar = new CDlgSetPos([this] { return ActiveView(); }, this);
    addToolBar(Qt::TopToolBarArea, positionBar);
    bars.insert(153, positionBar);
    barOfToggle.insert(kCommandTogglePositionBar, 153);

    templateBar = new QDockWidget(QStringLiteral("模板"), this);
    templateBar->setObjectName(QStringLiteral("bar150")); // named as the bars are
    // A template from the bar keeps its own texts where the card has no
    // field of the same name.
    templateList = new CDlgTempList(
        TemplateFolder(),
        [this]() -> COrvikMultiDoc* {
            CChildFrame* window = ActiveDesignWindow();
            return window != nullptr ? &window->Design() : nullptr;
        },
        [](COrvikDoc& card, COrvikDoc::ObjectList objects) {
            ApplyTemplate(card, objects, InfoMap(), true);
        },
        templateBar);
    templateBar->setWidget(templateList);
    templateBar->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::BottomDockWidgetArea, templateBar);
}

void CMainFrame::BuildPanelDock() {
    // Docked beside the window area, the panels never cover the card or its
    // rulers; the user may move or float them but not close them.
    panelDock = new QDockWidget(QStringLiteral("工具"), this);
    panelDock->setObjectName(QStringLiteral("panelDock"));
    panelDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    panelDock->setWidget(propertyHost.get());
    addDockWidget(Qt::RightDockWidgetArea, panelDock);
}

void CMainFrame::BuildStatusBar() {
    // The lock indicators show their names; the platform gives no portable
    // way to read the lock states, so they stay dimmed.
    const QStringList panes{QString(),
                            QString(),
                            QString(),
                            QStringLiteral("CAP"),
                            QStringLiteral("NUM"),
                            QStringLiteral("SCRL")};
    for (qsizetype i = 0; i < panes.size(); ++i) {
        auto* pane = new QLabel(panes[i], statusBar());
        if (i == 0) {
            statusBar()->addWidget(pane, 1);
        } else if (i < 3) {
            pane->setMinimumWidth(120);
            statusBar()->addWidget(pane);
        } else {
            pane->setEnabled(false);
            statusBar()->addPermanentWidget(pane);
        }
        statusPanes << pane;
    }
    statusPanes[0]->setText(QStringLiteral("就绪"));
}
