/*
 * Main window that hosts design documents in an MDI area: menu actions create, open and save
 * designs, each held by a DesignWindow inside its own MDI child. Every save path finds its target
 * through ActiveDesignWindow, and the caption follows the active child through UpdateCaption. New
 * designs and failed opens draw on one running counter, so untitled numbers keep rising for the
 * frame's whole life.
 */
#include "shell/frame/main_frame.h"

#include "document/multi_card_document.h"
#include "shell/frame/about_box.h"
#include "shell/frame/application_title.h"
#include "shell/frame/design_window.h"
#include "shell/frame/program_folders.h"
#include "storage/design_format/design_file.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace {

// Qt shows the whole string in the dialog and filters by the patterns in the last pair of
// parentheses.
const QString kDesignFilter = QStringLiteral("Corvessa Files (*.dsn,*.dst) (*.dsn *.dst)");

// The object name carries the command name, so findChild can match the action by it.
QAction* AddCommand(QMenu* menu, const QString& text, const char* objectName) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(objectName));
    return action;
}

// Handed to the busy handler: Qt stacks override cursors, so every true call must be matched by
// one false call or the wait cursor stays.
void ShowWaitCursor(bool busy) {
    if (busy) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace

// The MDI area is created before BuildMenus because the window menu connects to it.
CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), waitCursor(ShowWaitCursor) {
    mdiArea = new QMdiArea(this);
    mdiArea->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(mdiArea);
    BuildMenus();
    statusBar()->showMessage(QStringLiteral("就绪"));
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateCaption(); });
    // Sets the caption once, since no activation signal fires before a child exists.
    UpdateCaption();
}

CMainFrame::~CMainFrame() {
    // The MDI area outlives this part of the object while its children close;
    // its activation signal must not reach a frame that is half destroyed.
    disconnect(mdiArea, nullptr, this, nullptr);
}

void CMainFrame::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    QAction* newAction = AddCommand(file, QStringLiteral("新建(&N)\tCtrl+N"), "ID_FILE_NEW");
    newAction->setShortcut(QKeySequence::New);
    connect(newAction, &QAction::triggered, this, [this] { OnFileNew(); });
    QAction* open = AddCommand(file, QStringLiteral("打开(&O)...\tCtrl+O"), "ID_FILE_OPEN");
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &CMainFrame::OnFileOpen);
    QAction* save = AddCommand(file, QStringLiteral("保存(&S)\tCtrl+S"), "ID_FILE_SAVE");
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &CMainFrame::OnFileSave);
    QAction* saveAs = AddCommand(file, QStringLiteral("另存为(&A)..."), "ID_FILE_SAVE_AS");
    connect(saveAs, &QAction::triggered, this, &CMainFrame::OnFileSaveAs);
    file->addSeparator();
    QAction* exitAction = AddCommand(file, QStringLiteral("退出(&X)"), "ID_APP_EXIT");
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    // Save and Save As are enabled or disabled each time the File menu opens, from whether a
    // design window can be found.
    connect(file, &QMenu::aboutToShow, this, [this, save, saveAs] {
        save->setEnabled(ActiveDesignWindow() != nullptr);
        saveAs->setEnabled(ActiveDesignWindow() != nullptr);
    });

    QMenu* window = menuBar()->addMenu(QStringLiteral("窗口(&W)"));
    QAction* cascade = window->addAction(QStringLiteral("层叠(&C)"));
    connect(cascade, &QAction::triggered, mdiArea, &QMdiArea::cascadeSubWindows);
    QAction* tile = window->addAction(QStringLiteral("平铺(&T)"));
    connect(tile, &QAction::triggered, mdiArea, &QMdiArea::tileSubWindows);

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    QAction* about = AddCommand(help, QStringLiteral("关于芮朔印刷(&A)..."), "ID_APP_ABOUT");
    connect(about, &QAction::triggered, this, &CMainFrame::OnAppAbout);
}

DesignWindow* CMainFrame::ActiveDesignWindow() const {
    QMdiSubWindow* active = mdiArea->activeSubWindow();
    // With no active child, the last child in creation order stands in, so saving still has a
    // target.
    if (active == nullptr && !mdiArea->subWindowList().isEmpty()) {
        active = mdiArea->subWindowList().back();
    }
    // qobject_cast yields null when the child holds something other than a DesignWindow.
    return active != nullptr ? qobject_cast<DesignWindow*>(active->widget()) : nullptr;
}

QMdiSubWindow* CMainFrame::AddDesignWindow(DesignWindow* window) {
    // addSubWindow wraps the window in a new MDI child and takes ownership of it.
    QMdiSubWindow* child = mdiArea->addSubWindow(window);
    child->showMaximized();
    UpdateCaption();
    return child;
}

QMdiSubWindow* CMainFrame::OnFileNew() {
    // New documents are named after the document type followed by a running
    // number, as a document framework names untitled documents.
    ++untitledCount;
    // The counter was bumped first, so the first new design is Corvax1; the document moves into
    // the DesignWindow, which then owns it.
    auto design = std::make_unique<COrvikMultiDoc>();
    design->NewDocument();
    return AddDesignWindow(
        new DesignWindow(std::move(design), QStringLiteral("Corvax%1").arg(untitledCount)));
}

QMdiSubWindow* CMainFrame::OpenFile(const QString& path) {
    auto design = std::make_unique<COrvikMultiDoc>();
    QString title = QFileInfo(path).fileName();
    // A failed read still opens a window on the empty design and takes the next untitled number,
    // so a failed open after two new designs shows Corvax3.
    if (!OpenDesign(*design, path, ProgramFolder())) {
        ++untitledCount;
        title = QStringLiteral("Corvax%1").arg(untitledCount);
    } else if (!design->FilePath().isEmpty()) {
        // When loading set a file path, its file name wins over the name that was asked for.
        title = QFileInfo(design->FilePath()).fileName();
    }
    return AddDesignWindow(new DesignWindow(std::move(design), title));
}

bool CMainFrame::SaveActiveDesign(const QString& path) {
    DesignWindow* window = ActiveDesignWindow();
    if (window == nullptr || path.isEmpty()) {
        return false;
    }
    QString target = path;
    const QString lower = target.toLower();
    // The test is on a lowercase copy, so "Card.DSN" keeps its name while "card" becomes
    // "card.dsn"; names IsTemplatePath accepts are left alone.
    if (!lower.endsWith(QStringLiteral(".dsn")) && !IsTemplatePath(target)) {
        target += QStringLiteral(".dsn");
    }
    // On failure nothing is retitled and no message is shown here; the caller only gets false.
    if (!SaveDesignFile(window->Design(), target)) {
        return false;
    }
    window->SetTitle(QFileInfo(target).fileName());
    // After addSubWindow the DesignWindow's parent is its MDI child; the cast guards against any
    // other parent.
    if (QMdiSubWindow* child = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        child->setWindowTitle(window->Title());
    }
    UpdateCaption();
    statusBar()->showMessage(QStringLiteral("已保存 %1").arg(target));
    return true;
}

void CMainFrame::OnFileOpen() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("打开"), QString(), kDesignFilter);
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty()) {
        OpenFile(path);
    }
}

void CMainFrame::OnFileSave() {
    DesignWindow* window = ActiveDesignWindow();
    if (window == nullptr) {
        return;
    }
    // A design with no file path goes through Save As so the user can pick one.
    if (window->Design().FilePath().isEmpty()) {
        OnFileSaveAs();
    } else {
        SaveActiveDesign(window->Design().FilePath());
    }
}

void CMainFrame::OnFileSaveAs() {
    DesignWindow* window = ActiveDesignWindow();
    if (window == nullptr) {
        return;
    }
    // The dialog starts at the design's current path; cancelling returns an empty path, which
    // SaveActiveDesign rejects.
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("另存为"),
                                                      window->Design().FilePath(), kDesignFilter);
    SaveActiveDesign(path);
}

void CMainFrame::OnAppAbout() {
    CAboutBox box(this);
    box.exec();
}

void CMainFrame::UpdateCaption() {
    const QMdiSubWindow* active = mdiArea->activeSubWindow();
    if (active != nullptr) {
        // For a child titled "Corvax1" the caption reads "<application title> - [Corvax1]".
        setWindowTitle(QStringLiteral("%1 - [%2]").arg(ApplicationTitle(), active->windowTitle()));
    } else {
        setWindowTitle(ApplicationTitle());
    }
}
