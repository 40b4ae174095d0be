/*
 * Main window that hosts design windows in an MDI area, with New, Exit, Cascade, Tile and About
 * commands. New designs take titles from a counter kept per frame, and the caption follows
 * whichever MDI child is active through UpdateCaption.
 */
#include "shell/main_frame.h"

#include "shell/about_box.h"
#include "shell/application_title.h"
#include "shell/design_window.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    // Created before BuildMenus, which connects the window menu to it.
    mdiArea = new QMdiArea(this);
    mdiArea->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(mdiArea);
    BuildMenus();
    statusBar()->showMessage(QStringLiteral("就绪"));
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateCaption(); });
    UpdateCaption();
}

CMainFrame::~CMainFrame() {
    // The MDI area outlives this part of the object while its children close;
    // its activation signal must not reach a frame that is half destroyed.
    disconnect(mdiArea, nullptr, this, nullptr);
}

void CMainFrame::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    QAction* newAction = file->addAction(QStringLiteral("新建(&N)\tCtrl+N"));
    newAction->setShortcut(QKeySequence::New);
    // The object name carries the command name so findChild can match the action.
    newAction->setObjectName(QStringLiteral("ID_FILE_NEW"));
    connect(newAction, &QAction::triggered, this, [this] { OnFileNew(); });
    file->addSeparator();
    QAction* exitAction = file->addAction(QStringLiteral("退出(&X)"));
    exitAction->setObjectName(QStringLiteral("ID_APP_EXIT"));
    connect(exitAction, &QAction::triggered, this, &QWidget::close);

    QMenu* window = menuBar()->addMenu(QStringLiteral("窗口(&W)"));
    QAction* cascade = window->addAction(QStringLiteral("层叠(&C)"));
    connect(cascade, &QAction::triggered, mdiArea, &QMdiArea::cascadeSubWindows);
    QAction* tile = window->addAction(QStringLiteral("平铺(&T)"));
    connect(tile, &QAction::triggered, mdiArea, &QMdiArea::tileSubWindows);

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    QAction* about = help->addAction(QStringLiteral("关于芮朔印刷(&A)..."));
    about->setObjectName(QStringLiteral("ID_APP_ABOUT"));
    connect(about, &QAction::triggered, this, &CMainFrame::OnAppAbout);
}

QMdiSubWindow* CMainFrame::OnFileNew() {
    // New documents are named after the document type followed by a running
    // number, as a document framework names untitled documents.
    ++untitledCount;
    // The counter is bumped before use, so titles run Corvax1, Corvax2 and so on, and a number is
    // never reused.
    auto* view = new DesignWindow(QStringLiteral("Corvax%1").arg(untitledCount));
    QMdiSubWindow* child = mdiArea->addSubWindow(view);
    // The MDI child takes the view's title, which UpdateCaption then shows in brackets.
    child->setWindowTitle(view->Title());
    child->showMaximized();
    UpdateCaption();
    return child;
}

void CMainFrame::OnAppAbout() {
    CAboutBox box(this);
    box.exec();
}

void CMainFrame::UpdateCaption() {
    const QMdiSubWindow* active = mdiArea->activeSubWindow();
    if (active != nullptr) {
        // For example "<application title> - [Corvax2]"; with no active child only the application
        // title.
        setWindowTitle(QStringLiteral("%1 - [%2]").arg(ApplicationTitle(), active->windowTitle()));
    } else {
        setWindowTitle(ApplicationTitle());
    }
}
