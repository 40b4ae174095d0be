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

namespace {

constexpr int kLeftOfOwnerRight = 340;
constexpr int kBelowOwnerTop = 80;

} // namespace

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
    replaced = ReplaceHook(&ProcessHooks::propertyPanels, this);
}

CEditToolbar::~CEditToolbar() {
    ChangeHooks([this](ProcessHooks& hooks) {
        if (hooks.propertyPanels == this) {
            hooks.propertyPanels = replaced;
        }
    });
}

void CEditToolbar::PlaceBesideOwner() {
    if (const QWidget* owner = parentWidget()) {
        const QRect frame = owner->frameGeometry();
        move(frame.right() - kLeftOfOwnerRight, frame.top() + kBelowOwnerTop);
    }
}

void CEditToolbar::ShowPanel(CEditDlg* panel) {
    CEditDlg* shown = panel != nullptr ? panel : emptyPanel;
    shown->adjustSize();
    setFixedSize(shown->size());
    shown->move(0, 0);
    shown->show();
    if (panel != nullptr && panel != emptyPanel) {
        emptyPanel->hide();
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
    return emptyPanel;
}

void CEditToolbar::OpenPanel(PanelKind kind, COrvikDoc& card, CDrawingObject& object) {
    Panel(kind)->OpenPanel(card, object);
}

void CEditToolbar::ClosePanel(PanelKind kind) {
    Panel(kind)->ClosePanel();
}

bool CEditToolbar::StandardAppearance() const {
    return linePanel->StandardAppearance();
}

void CEditToolbar::SetStandardAppearance(bool standard) {
    linePanel->SetStandardAppearance(standard);
}

void CEditToolbar::ReloadTextPanel() {
    if (current != textPanel || textPanel->Card() == nullptr) {
        return;
    }
    COrvikDoc& card = *textPanel->Card();
    CDrawingObject& object = *textPanel->Object();
    textPanel->ClosePanel();
    textPanel->OpenPanel(card, object);
}

void CEditToolbar::closeEvent(QCloseEvent* event) {
    // The host stays for the life of the main window.
    event->ignore();
}
