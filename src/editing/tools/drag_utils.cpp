/*
 * Tracks whether the current movement has been recorded for undo. Each start clears the mark, and
 * the first Move made with a selection records the selection and sets the mark. Finish sets the
 * mark, so later moves record nothing.
 */
#include "editing/tools/drag_utils.h"

#include "model/document/card_document.h"

void CDragUtils::Start(DesignPoint) {
    recorded = false;
}

void CDragUtils::StartBand(const DesignRect&) {
    recorded = false;
}

void CDragUtils::Move(double dx, double dy) {
    if (card.SelectionCount() == 0) {
        return;
    }
    if (!recorded) {
        card.RecordSelectionChange();
        recorded = true;
    }
    card.MoveSelection(dx, dy);
    card.SetModified(true);
}

void CDragUtils::Drag(double dx, double dy) {
    Move(dx, dy);
}

void CDragUtils::Finish() {
    recorded = true;
}
