/*
 * Builds the main window around an MDI area of design windows. Every command and its enabled state
 * goes first to the active design window, then to the information commands, then to the frame, and
 * last to the template list. A timer refreshes all actions and the status panes, and activating a
 * sub-window moves editing, the caption and the zoom display to it. Design windows enter only
 * through AddDesignWindow, which gives each a recovery key and this frame's event filter. That
 * filter and closeEvent ask to save and remove autosave and recovery copies as windows close, and
 * OfferRecovery reopens recovery copies that a session left behind.
 */
#include "ui/frame/main_frame.h"

#include "base/services/recent_files.h"
#include "base/services/registry.h"
#include "base/services/template_edit_mode.h"
#include "base/services/user_messages.h"
#include "carddata/templates/data_folders.h"
#include "carddata/weblinks/design_saving.h"
#include "carddata/weblinks/vendor_pages.h"
#include "model/design_format/design_file.h"
#include "model/design_format/design_recovery.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/multi_card_document.h"
#include "ui/dialogs/settings_commands.h"
#include "ui/frame/about_box.h"
#include "ui/frame/application_title.h"
#include "ui/frame/autosave_timer.h"
#include "ui/frame/help_commands.h"
#include "ui/frame/icon_theme.h"
#include "ui/frame/print_pdf_export.h"
#include "ui/info_commands/info_commands.h"
#include "ui/panels/dlg_set_pos.h"
#include "ui/panels/edit_dlg_text_edit.h"
#include "ui/panels/edit_toolbar.h"
#include "ui/template_bar/dlg_temp_list.h"
#include "ui/view/orvik_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

// The dialog takes its patterns from the last parentheses, "*.dsn *.dst"; the first pair is shown
// only as part of the description.
const QString kDesignFilter = QStringLiteral("Corvessa Files (*.dsn,*.dst) (*.dsn *.dst)");
// How often the enabled states and check marks follow what changed.
constexpr int kIdleUpdateMs = 200;

// Installed as the busy hook. Each true pushes the wait cursor onto Qt's override stack and each
// false pops one, so the calls must come in pairs or the cursor stays changed.
void ShowWaitCursor(bool busy) {
    if (busy) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace

CMainFrame::CMainFrame(COrvikRegistry& settings, QWidget* parent)
    : QMainWindow(parent), registry(settings), waitCursor(&ProcessHooks::busy, ShowWaitCursor) {
    setObjectName(QStringLiteral("mainFrame"));
    mdiArea = new QMdiArea(this);
    mdiArea->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(mdiArea);
    InstallIconTheme();
    // The order matters: actions exist before the menus and bars use them. The template bar and
    // status bar exist before the preflight dock splits the one and writes to the other. Every
    // dock and toolbar exists before restoreState places them.
    BuildActions();
    BuildMenus();
    BuildBars();
    BuildStatusBar();
    propertyHost = std::make_unique<CEditToolbar>(this, TextPanelEnvironment{});
    BuildPanelDock();
    BuildPreflightBar();
    // The saved layout is Base64 of saveState(), as closeEvent writes it. restoreState matches
    // docks and toolbars by object name, and data it cannot read leaves the built layout as it is.
    restoreState(QByteArray::fromBase64(registry.GetSettings().toLatin1()));
    setAcceptDrops(true);
    // Routes status text from anywhere in the process: the three pane places go to the first three
    // status panes, and the pointer position goes to its own label.
    statusHandler = std::make_unique<ScopedHook<StatusTextHandler>>(
        &ProcessHooks::statusText, [this](StatusPlace place, const QString& text) {
            switch (place) {
            case StatusPlace::MessagePane:
                statusPanes[0]->setText(text);
                break;
            case StatusPlace::SecondPane:
                statusPanes[1]->setText(text);
                break;
            case StatusPlace::ThirdPane:
                statusPanes[2]->setText(text);
                break;
            case StatusPlace::PointerPosition:
                pointerPosition->setText(text);
                break;
            }
        });
    // The timer calls AutosaveAll; the options command later changes its interval in minutes.
    autosave = new AutosaveTimer([this] { AutosaveAll(); }, this);
    idleUpdate = new QTimer(this);
    // Polling keeps enabled states, check marks and the status panes current without each change
    // having to announce itself.
    connect(idleUpdate, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    idleUpdate->start(kIdleUpdateMs);
    // Editing moves to the new window before the caption, zoom text and boxes are refreshed for
    // it.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this] {
        MoveEditingTo(ActiveDesignWindow());
        UpdateCaption();
        if (COrvikView* view = ActiveView()) {
            positionBar->ShowZoomText(view->ZoomText());
        }
        positionBar->UpdateBoxes();
        UpdateCommandStates();
    });
    UpdateCaption();
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() {
    // The MDI area outlives this part of the object while its children close;
    // its activation signal must not reach a frame that is half destroyed.
    disconnect(mdiArea, nullptr, this, nullptr);
    // Stopping the timer keeps UpdateCommandStates from running while the members it reads are
    // torn down.
    idleUpdate->stop();
    // The sub-windows outlive this destructor; removing the filter keeps their close events from
    // reaching eventFilter of this frame.
    for (QMdiSubWindow* child : mdiArea->subWindowList()) {
        child->removeEventFilter(this);
    }
}

// With no active sub-window, as when the program is in the background, this falls back to the last
// one in creation order. A sub-window whose widget is not a CChildFrame yields null.
CChildFrame* CMainFrame::ActiveDesignWindow() const {
    QMdiSubWindow* active = mdiArea->activeSubWindow();
    if (active == nullptr && !mdiArea->subWindowList().isEmpty()) {
        active = mdiArea->subWindowList().back();
    }
    return active != nullptr ? qobject_cast<CChildFrame*>(active->widget()) : nullptr;
}

COrvikView* CMainFrame::ActiveView() const {
    CChildFrame* window = ActiveDesignWindow();
    return window != nullptr ? qobject_cast<COrvikView*>(window->View()) : nullptr;
}

void CMainFrame::SetTextPanelEnvironment(const TextPanelEnvironment& environment) {
    propertyHost->TextPanel()->SetEnvironment(environment);
}

QList<CChildFrame*> CMainFrame::DesignWindows() const {
    QList<CChildFrame*> windows;
    for (QMdiSubWindow* child : mdiArea->subWindowList()) {
        if (auto* window = qobject_cast<CChildFrame*>(child->widget())) {
            windows << window;
        }
    }
    return windows;
}

void CMainFrame::SetDesignViewFactory(DesignViewFactory factory) {
    makeView = std::move(factory);
}

// Takes ownership of window and hands it to the MDI area as the content of a new sub-window. Its
// recovery key comes from a counter that only rises in this session.
QMdiSubWindow* CMainFrame::AddDesignWindow(std::unique_ptr<CChildFrame> window) {
    CChildFrame* frame = window.get();
    window->SetRecoveryKey(RecoveryKey(++windowCount));
    // addingWindow stays true until the function returns, so eventFilter does not store the state
    // changes that showing and activating the window cause.
    const QScopedValueRollback adding(addingWindow, true);
    QMdiSubWindow* child = mdiArea->addSubWindow(window.release());
    child->setWindowTitle(child->widget()->windowTitle());
    child->setWindowIcon(ThemeIcon(QStringLiteral("x-office-document")));
    child->installEventFilter(this);
    // The window's own menu would claim the close key (Ctrl+W) as well, and
    // a key with two holders reaches neither; 关闭 of 文件 closes it.
    for (QAction* action : child->systemMenu()->actions()) {
        if (action->shortcuts().contains(QKeySequence(QKeySequence::Close))) {
            action->setShortcuts({});
        }
    }
    frame->View()->addAction(actions.value(kCommandDelete));
    if (auto* view = qobject_cast<COrvikView*>(frame->View())) {
        // Later zoom changes reach the position bar through the signal; the current text is shown
        // at once because no signal comes until the zoom changes.
        connect(view, &COrvikView::ZoomTextChanged, positionBar, &CDlgSetPos::ShowZoomText);
        positionBar->ShowZoomText(view->ZoomText());
    }
    if (registry.GetMdiMaximize()) {
        child->showMaximized();
    } else {
        // Before the frame is first shown its layout has not placed the MDI
        // area yet; the frame's own size stands in for it.
        const QSize area = isVisible() ? mdiArea->viewport()->size() : size();
        // A 1200×800 area gives a 900×600 window. An area 400 wide or less, or 300 high or less,
        // gives 640×480.
        child->resize(area.width() > 400 && area.height() > 300 ? area * 3 / 4 : QSize(640, 480));
        child->show();
    }
    mdiArea->setActiveSubWindow(child);
    UpdateCaption();
    return child;
}

QMdiSubWindow* CMainFrame::OnFileNew() {
    // An untitled design is named after the document type followed by a
    // number that counts the new designs of this session.
    ++untitledCount;
    auto design = std::make_unique<COrvikMultiDoc>();
    design->NewDocument();
    return AddDesignWindow(std::make_unique<CChildFrame>(
        std::move(design), QStringLiteral("Corvax%1").arg(untitledCount), makeView));
}

QMdiSubWindow* CMainFrame::OpenFile(const QString& path) {
    // Template edit mode is switched on before reading, so it stays on even when reading then
    // fails.
    if (IsTemplatePath(path)) {
        SetTemplateEditMode(true);
    }
    auto design = std::make_unique<COrvikMultiDoc>();
    if (!OpenDesign(*design, path, ProgramFolder())) {
        // The reason has been shown; a file that does not open leaves no
        // window behind.
        return nullptr;
    }
    const QString designPath = design->FilePath();
    // When the autosave copy is newer and the user accepts it, the copy replaces the loaded
    // design. If the copy cannot be read, the file is read again, and no window opens only when
    // that also fails. Declining keeps the design as read from the file.
    if (!designPath.isEmpty() && AutosaveIsNewer(designPath) &&
        AskUserYesNo(
            QStringLiteral("“%1”有一份比文件更新的自动保存副本，可能是上次没有保存的修改。\n"
                           "要打开自动保存的副本吗?文件本身在保存之前不会改变。")
                .arg(QDir::toNativeSeparators(designPath))) &&
        !LoadAutosaveCopy(*design, designPath) && !OpenDesign(*design, path, ProgramFolder())) {
        // A copy that cannot be read leaves the file's own design.
        return nullptr;
    }
    // A copy recovered from a damaged file has no path and is titled with
    // the name that saving proposes.
    const QString title =
        QFileInfo(design->FilePath().isEmpty() ? design->proposedPath : design->FilePath())
            .fileName();
    // Only designs with a path go on the recent files' list; a recovered copy titled by its
    // proposed name does not.
    if (!design->FilePath().isEmpty()) {
        NoteRecentFile(registry, design->FilePath());
    }
    return AddDesignWindow(std::make_unique<CChildFrame>(std::move(design), title, makeView));
}

bool CMainFrame::SaveActiveDesign(const QString& path) {
    CChildFrame* window = ActiveDesignWindow();
    if (window == nullptr || path.isEmpty()) {
        return false;
    }
    // The preflight list opens before saving when the design has errors, but errors do not stop
    // the save.
    ShowPreflightOnErrors(window->Design());
    const std::optional<QString> saved = SaveDesignAndOfferOrder(window->Design(), path, registry);
    if (!saved) {
        return false;
    }
    // The title, the recent list and the status message use the returned path rather than the path
    // passed in.
    const QString& target = *saved;
    NoteRecentFile(registry, target);
    window->SetTitle(QFileInfo(target).fileName());
    // The caption is built from the sub-window's title, so that title has to follow the new name.
    if (auto* child = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        child->setWindowTitle(window->Title());
    }
    UpdateCaption();
    statusPanes[0]->setText(QStringLiteral("已保存 %1").arg(target));
    return true;
}

void CMainFrame::OnFileOpen() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("打开"), QString(), kDesignFilter);
    if (!path.isEmpty()) {
        OpenFile(path);
    }
}

void CMainFrame::OnFileSave() {
    CChildFrame* window = ActiveDesignWindow();
    if (window == nullptr) {
        return;
    }
    // A design without a path goes through 另存为, so the user picks a name.
    if (window->Design().FilePath().isEmpty()) {
        OnFileSaveAs();
    } else {
        SaveActiveDesign(window->Design().FilePath());
    }
}

void CMainFrame::OnFileSaveAs() {
    CChildFrame* window = ActiveDesignWindow();
    if (window == nullptr) {
        return;
    }
    const COrvikMultiDoc& design = window->Design();
    // The dialog starts at the design's path, or at the name saving proposes for one that was
    // never saved. Cancelling gives an empty path, which SaveActiveDesign turns down.
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("另存为"),
        design.FilePath().isEmpty() ? design.proposedPath : design.FilePath(), kDesignFilter);
    SaveActiveDesign(path);
}

void CMainFrame::OnAppAbout() {
    CAboutBox box(this);
    box.exec();
}

// A design with a file has any recovery copy removed and gets an autosave copy only when it is
// modified. An untitled, modified design gets a recovery copy under its window's key instead. An
// untitled, unmodified one keeps whatever recovery copy it had.
void CMainFrame::AutosaveAll() {
    for (CChildFrame* window : DesignWindows()) {
        COrvikMultiDoc& design = window->Design();
        if (!design.FilePath().isEmpty()) {
            RemoveRecoveryCopy(window->RecoveryKey());
            if (design.IsModified()) {
                ::Autosave(design);
            }
        } else if (design.IsModified()) {
            WriteRecoveryCopy(design, window->RecoveryKey());
        }
    }
}

void CMainFrame::OfferRecovery() {
    // Each copy is removed after the answer, whether or not it loaded, so a copy that fails to
    // load is not offered again.
    const QStringList copies = OrphanedRecoveryCopies();
    if (copies.isEmpty()) {
        return;
    }
    const bool open = AskUserYesNo(
        QStringLiteral("上次有 %1 个没有保存过的设计没有正常关闭。要打开它们吗?\n"
                       "选择“否”将删除这些副本。")
            .arg(copies.size()));
    for (const QString& copy : copies) {
        if (open) {
            auto design = std::make_unique<COrvikMultiDoc>();
            if (LoadDesignFile(*design, copy)) {
                // Recovered work has no file yet and is unsaved; a name in
                // the copies' own folder is not proposed for it.
                design->filePath.clear();
                design->proposedPath.clear();
                design->TemplatePath.clear();
                // Marking the design modified makes closing ask to save it and makes AutosaveAll
                // write a new recovery copy under the new window's key.
                design->SetModified(true);
                ++untitledCount;
                AddDesignWindow(std::make_unique<CChildFrame>(
                    std::move(design), QStringLiteral("Corvax%1").arg(untitledCount), makeView));
            }
        }
        QFile::remove(copy);
    }
}

void CMainFrame::RemoveCopiesOf(CChildFrame& window) {
    RemoveRecoveryCopy(window.RecoveryKey());
    const COrvikMultiDoc& design = window.Design();
    // The autosave copy is removed only for a saved design without unsaved changes. Otherwise it
    // stays, so OpenFile can offer it the next time the file is read.
    if (!design.IsModified() && !design.FilePath().isEmpty()) {
        RemoveAutosaveCopy(design.FilePath());
    }
}

// The first taker wins: the active design window, then the information commands once
// UsePersonalInfo has run, then the frame and through it the template list. States are refreshed
// at once instead of waiting for the timer.
bool CMainFrame::RouteCommand(CommandId commandId) {
    bool taken = false;
    if (CChildFrame* window = ActiveDesignWindow()) {
        taken = window->OnCommand(commandId);
    }
    if (!taken && infoCommands) {
        taken = infoCommands->OnCommand(commandId);
    }
    if (!taken) {
        taken = OnFrameCommand(commandId);
    }
    UpdateCommandStates();
    return taken;
}

// Replaces any earlier information commands. They find the active design through the callback at
// each use, so they follow window switches and get null without a window.
void CMainFrame::UsePersonalInfo(InfoMap& map, InfoLabelTables& labels) {
    infoCommands = std::make_unique<CInfoCommands>(
        this, map, labels, registry,
        [this]() -> COrvikMultiDoc* {
            CChildFrame* window = ActiveDesignWindow();
            return window != nullptr ? &window->Design() : nullptr;
        },
        TemplateFolder());
}

// Asks the same chain as RouteCommand. A command that no one claims ends up disabled and
// unchecked.
CommandState CMainFrame::StateOf(CommandId commandId) {
    CommandState state;
    bool handled = false;
    if (CChildFrame* window = ActiveDesignWindow()) {
        handled = window->UpdateCommand(commandId, state);
    }
    if (!handled && infoCommands) {
        handled = infoCommands->UpdateCommand(commandId, state);
    }
    if (!handled) {
        handled = UpdateFrameCommand(commandId, state);
    }
    if (!handled) {
        state = CommandState{false, false};
    }
    return state;
}

// Runs for every action on each timer tick, so StateOf has to stay cheap. An action is made
// checkable before its mark is set because setChecked does nothing on one that is not checkable.
// An action is never made uncheckable again.
void CMainFrame::UpdateCommandStates() {
    FollowSelection();
    for (auto entry = actions.cbegin(); entry != actions.cend(); ++entry) {
        const CommandState state = StateOf(entry.key());
        QAction* action = entry.value();
        action->setEnabled(state.enabled);
        if (state.checked != action->isChecked()) {
            action->setCheckable(true);
            action->setChecked(state.checked);
        }
    }
}

void CMainFrame::MoveEditingTo(CChildFrame* window) {
    // The area reports no active window while the program is in the
    // background; the last active one stays in front then.
    if (window == nullptr || window == editingWindow) {
        return;
    }
    // Suspending the old view before resuming the new one leaves at most one panel open.
    // editingWindow reads as null once its window is gone.
    if (editingWindow != nullptr) {
        if (auto* left = qobject_cast<COrvikView*>(editingWindow->View())) {
            left->SuspendEditing();
        }
    }
    editingWindow = window;
    if (auto* view = qobject_cast<COrvikView*>(window->View())) {
        view->ResumeEditing();
    }
}

// Compares the card and the selection with what was last shown, so the panes are rewritten only on
// a change; otherwise each tick would overwrite messages set in between. With a selection, the
// last selected object writes its own status text.
void CMainFrame::FollowSelection() {
    const COrvikView* view = ActiveView();
    const COrvikDoc* card = view != nullptr ? view->Card() : nullptr;
    std::vector<CDrawingObject*> selection;
    if (card != nullptr) {
        selection = card->Selection();
    }
    if (card == shownCard && selection == shownSelection) {
        return;
    }
    shownCard = card;
    shownSelection = selection;
    statusPanes[1]->clear();
    statusPanes[2]->clear();
    if (selection.empty()) {
        statusPanes[0]->setText(QStringLiteral("就绪"));
    } else {
        selection.back()->UpdateStatusBar();
    }
}

QAction* CMainFrame::CommandAction(CommandId commandId) const {
    return actions.value(commandId, nullptr);
}

QToolBar* CMainFrame::Bar(int resourceId) const {
    return bars.value(resourceId, nullptr);
}

void CMainFrame::ToggleBar(int resourceId) {
    QToolBar* bar = Bar(resourceId);
    bar->setVisible(!bar->isVisible());
}

bool CMainFrame::OnFrameCommand(CommandId commandId) {
    // A command id mapped in barOfToggle toggles its bar and never reaches the switch.
    if (barOfToggle.contains(commandId)) {
        ToggleBar(barOfToggle.value(commandId));
        return true;
    }
    switch (commandId) {
    case kCommandFileNew:
        OnFileNew();
        return true;
    case kCommandFileOpen:
        OnFileOpen();
        return true;
    case kCommandFileClose:
        if (CChildFrame* window = ActiveDesignWindow()) {
            window->parentWidget()->close();
        }
        return true;
    case kCommandFileSave:
        OnFileSave();
        return true;
    case kCommandFileSaveAs:
        OnFileSaveAs();
        return true;
    case kCommandAppExit:
        close();
        return true;
    case kCommandExportPrintPdf:
        if (CChildFrame* window = ActiveDesignWindow()) {
            // The preflight only shows the errors; the export goes ahead regardless.
            ShowPreflightOnErrors(window->Design());
            ExportPrintPdf(this, window->Design());
        }
        return true;
    case kCommandPreflight:
        if (ActiveDesignWindow() != nullptr) {
            ShowPreflight();
        }
        return true;
    case kCommandAppAbout:
        OnAppAbout();
        return true;
    case kCommandHelp:
        OpenHelpFile(HelpFilePath());
        return true;
    case kCommandWebSite:
        OpenUrl(VendorHomePage(registry));
        return true;
    case kCommandSupportMail:
        OpenUrl(SupportMailUrl(registry));
        return true;
    case kCommandRelayout:
        if (QLayout* frameLayout = layout()) {
            frameLayout->activate();
        }
        return true;
    case kCommandOptions:
        // The options dialog needs a card; its callback passes a changed autosave interval in
        // minutes to the timer.
        if (COrvikView* view = ActiveView(); view != nullptr && view->Card() != nullptr) {
            ShowOptions(*view->Card(), this,
                        [this](int minutes) { autosave->SetIntervalMinutes(minutes); });
        }
        return true;
    case kCommandWindowCascade:
        mdiArea->cascadeSubWindows();
        return true;
    case kCommandWindowTile:
    case kCommandWindowArrange:
        mdiArea->tileSubWindows();
        return true;
    // Commands the frame does not know go to the template list, whose answer becomes the result.
    default:
        return templateList->OnCommand(commandId);
    }
}

bool CMainFrame::UpdateFrameCommand(CommandId commandId, CommandState& state) {
    if (barOfToggle.contains(commandId)) {
        // A bar counts as shown unless it was hidden, also before the frame
        // itself is first shown.
        state.checked = !Bar(barOfToggle.value(commandId))->isHidden();
        return true;
    }
    // Commands that need a design window are enabled only when one exists. Those listed after the
    // options command keep the state that StateOf started with.
    switch (commandId) {
    case kCommandFileClose:
    case kCommandFileSave:
    case kCommandFileSaveAs:
    case kCommandExportPrintPdf:
    case kCommandPreflight:
        state.enabled = ActiveDesignWindow() != nullptr;
        return true;
    case kCommandOptions:
        state.enabled = ActiveView() != nullptr && ActiveView()->Card() != nullptr;
        return true;
    case kCommandFileNew:
    case kCommandFileOpen:
    case kCommandAppExit:
    case kCommandAppAbout:
    case kCommandHelp:
    case kCommandWebSite:
    case kCommandSupportMail:
    case kCommandRelayout:
    case kCommandWindowCascade:
    case kCommandWindowTile:
    case kCommandWindowArrange:
        return true;
    default:
        return templateList->UpdateCommand(commandId, state);
    }
}

void CMainFrame::UpdateCaption() {
    const QMdiSubWindow* active = mdiArea->activeSubWindow();
    if (active != nullptr) {
        setWindowTitle(QStringLiteral("%1 - [%2]").arg(ApplicationTitle(), active->windowTitle()));
    } else {
        setWindowTitle(ApplicationTitle());
    }
}

// Returns whether closing may go on: true for an unmodified design or 否, false for Cancel. For 是
// the window is made active so that OnFileSave saves this design. The answer is then whether the
// design is now unmodified, so a cancelled 另存为 or a failed save stops the close.
bool CMainFrame::AskToSave(CChildFrame& window) {
    if (!window.Design().IsModified()) {
        return true;
    }
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, ApplicationTitle(), QStringLiteral("保存对 %1 的更改吗?").arg(window.Title()),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel) {
        return false;
    }
    if (answer == QMessageBox::No) {
        return true;
    }
    mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window.parentWidget()));
    OnFileSave();
    return !window.Design().IsModified();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The designs are asked in order; a Cancel on any of them stops the whole close, and the
    // windows already asked stay open.
    for (CChildFrame* window : DesignWindows()) {
        if (!AskToSave(*window)) {
            event->ignore();
            return;
        }
        RemoveCopiesOf(*window);
    }
    // Every design was asked about; the windows close without asking again.
    for (CChildFrame* window : DesignWindows()) {
        window->Design().SetModified(false);
    }
    // Stores docks and toolbars in the form the constructor restores.
    registry.SetSettings(QString::fromLatin1(saveState().toBase64()));
    event->accept();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    auto* child = qobject_cast<QMdiSubWindow*>(watched);
    if (child != nullptr) {
        // Whether the user last left a design window maximized: its state,
        // not every resize (a window maximized before the main window shows
        // is resized on the way while not yet maximized), and not while a
        // window is added (a maximized one gives the state up on the way).
        if (event->type() == QEvent::WindowStateChange && !addingWindow && child->isVisible()) {
            registry.SetMdiMaximize(child->isMaximized());
        } else if (event->type() == QEvent::Close) {
            auto* window = qobject_cast<CChildFrame*>(child->widget());
            if (window != nullptr && !AskToSave(*window)) {
                event->ignore();
                return true;
            }
            if (window != nullptr) {
                RemoveCopiesOf(*window);
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A minimized window leaves the stored flag unchanged, so the last real state is kept.
    if (isMinimized()) {
        return;
    }
    registry.SetMaximize(isMaximized());
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag carrying URLs is accepted; dropEvent then opens only the local files among them,
    // each in its own window.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            OpenFile(url.toLocalFile());
        }
    }
    event->acceptProposedAction();
}
