// The preflight in the main window: the command "印前检查" in "工具", the
// docked list and its summary in the status bar, and the list shown before
// a print PDF of a design with errors.
#include "base/services/registry.h"
#include "carddata/preflight/preflight.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/preflight_bar.h"

#include <QDockWidget>
#include <QLabel>
#include <QStatusBar>

void CMainFrame::BuildPreflightBar() {
    preflightDock = new QDockWidget(QStringLiteral("印前检查"), this);
    preflightDock->setObjectName(QStringLiteral("preflightDock"));
    preflightSummary = new QLabel(statusBar());
    preflightSummary->setObjectName(QStringLiteral("preflightSummary"));
    statusBar()->addPermanentWidget(preflightSummary);
    preflightBar = new CPreflightBar([this] { return ActiveView(); },
                                     [this](const QString& text) { preflightSummary->setText(text); },
                                     preflightDock);
    preflightDock->setWidget(preflightBar);
    // Above the template bar, as wide as the window, so that whole findings
    // show.
    addDockWidget(Qt::BottomDockWidgetArea, preflightDock);
    splitDockWidget(templateBar, preflightDock, Qt::Vertical);
    preflightDock->hide();
}

void CMainFrame::ShowPreflight() {
    preflightDock->show();
    preflightDock->raise();
    preflightBar->Refresh();
}

void CMainFrame::ShowPreflightOnErrors(const COrvikMultiDoc& design) {
    if (HasErrors(PreflightDesign(design, PreflightLimitsFromSettings(COrvikRegistry())))) {
        ShowPreflight();
    }
}
