#pragma once

#include "base/services/process_hooks.h"
#include "model/document/command_target.h"
#include "ui/frame/child_frame.h"

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <memory>
#include <vector>

class AutosaveTimer;
class CDrawingObject;
class COrvikDoc;
class CInfoCommands;
class InfoLabelTables;
class InfoMap;
class CDlgTempList;
class COrvikMultiDoc;
class CPreflightBar;
class CDlgSetPos;
class CEditToolbar;
class COrvikRegistry;
class COrvikView;
struct TextPanelEnvironment;
class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

// The main window: menus, five toolbars, the position display bar and the
// position and size bar, the status bar with six panes, the template bar and
// the MDI area with the design windows. Every command of a menu, a toolbar
// button or a key goes to the active design window first (its view, then the
// window itself) and only then to the main window; a command nobody takes is
// shown disabled.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(COrvikRegistry& settings, QWidget* parent = nullptr);
    ~CMainFrame() override;

    QMdiArea* MdiArea() const { return mdiArea; }
    CChildFrame* ActiveDesignWindow() const;
    QList<CChildFrame*> DesignWindows() const;
    // How new design windows make their view (tests put their own in).
    void SetDesignViewFactory(DesignViewFactory factory);

    // kCommandFileNew: opens a new empty design window "Corvax" and a number.
    QMdiSubWindow* OnFileNew();
    // Opens a design file in a new window (a drawing goes through the
    // converter when there is one). A file that cannot be read opens no
    // window (null); a damaged one read in part opens as a recovered copy
    // without a path, titled with the name that saving proposes.
    QMdiSubWindow* OpenFile(const QString& path);
    // Shows a design window in the MDI area, maximized when the last resized
    // design window was.
    QMdiSubWindow* AddDesignWindow(std::unique_ptr<CChildFrame> window);
    // Saves the active design to path; ".dsn" is added to names that end in
    // neither ".dsn" nor ".dst", and a ".dst" name switches template edit
    // mode on. A successful save is followed by the order message and the
    // vendor's order page. Returns whether the file was written.
    bool SaveActiveDesign(const QString& path);
    // kCommandAppAbout: the about box.
    void OnAppAbout();
    // Opens a file of the recent files' list; one that is no longer there
    // is taken off the list, with a message.
    QMdiSubWindow* OpenRecentFile(const QString& path);
    // The submenu of recent files in "文件" and the menu "窗口", which list
    // the recent files and the open design windows as they open.
    QMenu* RecentFilesMenu() const { return recentFilesMenu; }
    QMenu* WindowMenu() const { return windowMenu; }
    // The information commands work on map and labels, which outlive the
    // frame; until this is called they are disabled.
    void UsePersonalInfo(InfoMap& map, InfoLabelTables& labels);
    CInfoCommands* InfoCommands() const { return infoCommands.get(); }

    // Carries out a command: the active design window first, then the frame.
    // Returns whether anyone took it.
    bool RouteCommand(CommandId commandId);
    // The state the command's menu item and button show now.
    CommandState StateOf(CommandId commandId);
    // Brings every command's enabled state and check mark up to date, and
    // the status panes to the active card's selection.
    void UpdateCommandStates();
    // The action of a command; null for one the main window does not offer.
    QAction* CommandAction(CommandId commandId) const;
    // A toolbar by its resource id (128, 131, 133, 135, 154) or one of the
    // two dialog bars (550, 153); null for another id.
    QToolBar* Bar(int resourceId) const;
    QDockWidget* TemplateBar() const { return templateBar; }
    CDlgTempList* TemplateList() const { return templateList; }
    // The property panels, in a dock window "工具" that starts docked at the
    // right and keeps the place the user gives it, like the other bars.
    CEditToolbar* PropertyPanelHost() const { return propertyHost.get(); }
    QDockWidget* PanelDock() const { return panelDock; }
    // The preflight's docked list "印前检查", hidden until asked for, and its
    // summary in the status bar.
    QDockWidget* PreflightDock() const { return preflightDock; }
    CPreflightBar* PreflightBar() const { return preflightBar; }
    QLabel* PreflightSummary() const { return preflightSummary; }
    // kCommandPreflight: shows the list with the active design checked anew.
    void ShowPreflight();
    // What the text panel asks of the application.
    void SetTextPanelEnvironment(const TextPanelEnvironment& environment);
    // The position and size bar inside bar 153.
    CDlgSetPos* PositionBar() const { return positionBar; }
    // The view of the active design window; null without one.
    COrvikView* ActiveView() const;
    // The status bar's panes in order: message, two plain panes, CAP, NUM,
    // SCRL.
    QList<QLabel*> StatusPanes() const { return statusPanes; }
    QLabel* PointerPositionText() const { return pointerPosition; }

    AutosaveTimer& Autosave() const { return *autosave; }
    // Writes the autosave copy of every open design that has a file and is
    // modified.
    void AutosaveAll();
    // Offers to open the copies of unsaved designs that a crashed session
    // left; the copies are removed either way.
    void OfferRecovery();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildActions();
    void BuildMenus();
    void BuildBars();
    void BuildStatusBar();
    void ListRecentFiles();
    void ListOpenWindows();
    void BuildPanelDock();
    void BuildPreflightBar();
    // Before a print PDF or a save: the list, when the design has errors.
    void ShowPreflightOnErrors(const COrvikMultiDoc& design);
    void UpdateCaption();
    // When the active card or its selection changed: the status panes show
    // the selection, or nothing for none.
    void FollowSelection();
    // One panel at a time: the design left behind closes its panel, the
    // active one opens its own.
    void MoveEditingTo(CChildFrame* window);
    bool OnFrameCommand(CommandId commandId);
    bool UpdateFrameCommand(CommandId commandId, CommandState& state);
    bool AskToSave(CChildFrame& window);
    // Removes the copies of a design that is closing: its recovery copy, and
    // its autosave copy when it closes without unsaved changes.
    void RemoveCopiesOf(CChildFrame& window);
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void ToggleBar(int resourceId);

    COrvikRegistry& registry;
    QMdiArea* mdiArea = nullptr;
    QMap<CommandId, QAction*> actions;
    QMap<int, QToolBar*> bars;
    QMap<CommandId, int> barOfToggle;
    QMenu* recentFilesMenu = nullptr;
    QMenu* windowMenu = nullptr;
    // The entries of the menu "窗口" that name the open design windows.
    QList<QAction*> openWindowEntries;
    QDockWidget* templateBar = nullptr;
    CDlgTempList* templateList = nullptr;
    std::unique_ptr<CEditToolbar> propertyHost;
    QDockWidget* panelDock = nullptr;
    QDockWidget* preflightDock = nullptr;
    CPreflightBar* preflightBar = nullptr;
    QLabel* preflightSummary = nullptr;
    CDlgSetPos* positionBar = nullptr;
    QList<QLabel*> statusPanes;
    QLabel* pointerPosition = nullptr;
    AutosaveTimer* autosave = nullptr;
    QTimer* idleUpdate = nullptr;
    DesignViewFactory makeView = MakeDesignView;
    // What the status panes show, compared only.
    const COrvikDoc* shownCard = nullptr;
    std::vector<CDrawingObject*> shownSelection;
    // The design window whose panel may be open.
    QPointer<CChildFrame> editingWindow;
    // True while AddDesignWindow puts a window into the MDI area.
    bool addingWindow = false;
    int untitledCount = 0;
    int windowCount = 0;
    std::unique_ptr<ScopedHook<StatusTextHandler>> statusHandler;
    std::unique_ptr<CInfoCommands> infoCommands;
    // Loading and saving show the wait cursor while the frame lives.
    ScopedHook<BusyHandler> waitCursor;
};
