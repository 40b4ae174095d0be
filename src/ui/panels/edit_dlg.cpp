/*
 * Counts the opens and closes of a property panel. The host shows the panel on the first open, and
 * the panel is hidden when the last close brings the count to zero.
 */
#include "ui/panels/edit_dlg.h"

#include "ui/panels/edit_toolbar.h"

CEditDlg::CEditDlg(CEditToolbar& panelHost) : QWidget(&panelHost), host(panelHost) {
    hide();
}

void CEditDlg::OpenPanel(COrvikDoc& openedCard, CDrawingObject& openedObject) {
    // Each open rebinds the card and the object and refills the controls, even while the panel is
    // already showing.
    const bool first = openCount == 0;
    ++openCount;
    card = &openedCard;
    object = &openedObject;
    if (first) {
        host.ShowPanel(this);
    }
    FillControls();
}

void CEditDlg::ClosePanel() {
    if (openCount == 0) {
        return;
    }
    --openCount;
    if (openCount == 0) {
        card = nullptr;
        object = nullptr;
        // Another panel that opened since stays in front.
        if (host.CurrentPanel() == this) {
            host.ShowPanel(nullptr);
        }
        hide();
    }
}
