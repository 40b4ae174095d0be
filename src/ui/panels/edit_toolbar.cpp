/*
 * Hosts every property panel in one tool window. The constructor makes one panel of each kind,
 * shows the empty panel, and installs the host as the process's property panels, keeping the one
 * it replaced so the destructor can put it back. Objects open and close panels by kind through
 * Panel. ShowPanel shows one panel at a time and sizes the host with FitTo, whose rule depends on
 * whether the host is a window or sits inside a dock. Standard-appearance calls go to the line
 * panel.
 */
#include "ui/panels/edit_toolbar.h"

#include "base/services/process_hooks.h"

#include "ui/panels/edit_dlg_drawing_choice.h"
#include "ui/panels/edit_dlg_line.h"
#include "ui/panels/edit_dlg_no_tool.h"
#include "ui/panels/edit_dlg_polygon.h"
#include "ui/panels/edit_dlg_qr_code.h"
#include "ui/panels/edit_dlg_rotate_box.h"
#include "ui/panels/edit_dlg_text_edit.h"

#include <QCloseEvent>

CEditToolbar::CEditToolbar(QWidget* owner, const TextPanelEnvironment& environment)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("panelHost"));
    setWindowTitle(QStringLiteral("工具"));
    emptyPanel = new CEditDlgNoTool(*this);
    textPanel = new CEditDlgTextEdit(*this, environment);
    linePanel = new CEditDlgLine(*this);
    shapePanel = new CEditDlgPolygon(*this);
    lineDrawingPanel = new CEditDlgDrawLineEdit(*this);
    polygonDrawingPanel = new CEditDlgDrawPolyEdit(*this);
    rotatePanel = new CEditDlgRotateBox(*this);
    qrCodePanel = new CEditDlgQrCode(*this);
    ShowPanel(nullptr);
    // The previous hook is kept for the destructor.
    replaced = ReplaceHook(&ProcessHooks::propertyPanels, this);
}

CEditToolbar::~CEditToolbar() {
    ChangeHooks([this](ProcessHooks& hooks) {
        // Restored only when no later host has replaced this one, so a later host stays installed.
        if (hooks.propertyPanels == this) {
            hooks.propertyPanels = replaced;
        }
    });
}

std::vector<CEditDlg*> CEditToolbar::Panels() const {
    return {emptyPanel,       textPanel,           linePanel,   shapePanel,
            lineDrawingPanel, polygonDrawingPanel, rotatePanel, qrCodePanel};
}

void CEditToolbar::FitTo(const CEditDlg& shown) {
    // As a window, the host takes the shown panel's exact size. Docked, it takes at least the
    // largest size hint of all panels and may grow.
    if (isWindow()) {
        setFixedSize(shown.size());
        return;
    }
    QSize largest;
    for (const CEditDlg* panel : Panels()) {
        largest = largest.expandedTo(panel->sizeHint());
    }
    setMinimumSize(largest);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void CEditToolbar::ShowPanel(CEditDlg* panel) {
    CEditDlg* shown = panel != nullptr ? panel : emptyPanel;
    // Resized to its current hint first, so FitTo reads the size the panel needs now.
    shown->adjustSize();
    FitTo(*shown);
    shown->move(0, 0);
    shown->show();
    // One panel at a time: one left open elsewhere must neither show through
    // nor take keystrokes.
    for (CEditDlg* other : Panels()) {
        if (other != shown) {
            other->hide();
        }
    }
    current = shown;
}

CEditDlg* CEditToolbar::Panel(PanelKind kind) const {
    switch (kind) {
    case PanelKind::kText:
        return textPanel;
    case PanelKind::kLine:
        return linePanel;
    case PanelKind::kShape:
        return shapePanel;
    case PanelKind::kLineDrawing:
        return lineDrawingPanel;
    case PanelKind::kPolygonDrawing:
        return polygonDrawingPanel;
    case PanelKind::kRotate:
        return rotatePanel;
    case PanelKind::kQrCode:
        return qrCodePanel;
    }
    // Reached for any PanelKind value without a case, which gives the empty panel.
    return emptyPanel;
}

void CEditToolbar::OpenPanel(PanelKind kind, COrvikDoc& card, CDrawingObject& object) {
    Panel(kind)->OpenPanel(card, object);
}

void CEditToolbar::ClosePanel(PanelKind kind) {
    Panel(kind)->ClosePanel();
}

bool CEditToolbar::StandardAppearance() const {
    // Only the line panel keeps the standard-appearance setting.
    return linePanel->StandardAppearance();
}

void CEditToolbar::SetStandardAppearance(bool standard) {
    linePanel->SetStandardAppearance(standard);
}

void CEditToolbar::ReloadTextPanel() {
    if (current != textPanel || textPanel->Card() == nullptr) {
        return;
    }
    // Card and object are taken before ClosePanel so the panel can be opened again on them.
    COrvikDoc& card = *textPanel->Card();
    CDrawingObject& object = *textPanel->Object();
    textPanel->ClosePanel();
    textPanel->OpenPanel(card, object);
}

void CEditToolbar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Put into a dock window, or out of it: the size rule changes.
    if (event->type() == QEvent::ParentChange && current != nullptr) {
        FitTo(*current);
    }
}

void CEditToolbar::closeEvent(QCloseEvent* event) {
    // The host stays for the life of the main window.
    event->ignore();
}
