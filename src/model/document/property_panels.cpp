/*
 * Forwards panel opening and closing to the panels installed in the process hooks, and does
 * nothing when none are installed.
 */
#include "model/document/property_panels.h"

#include "base/services/process_hooks.h"

PropertyPanels* InstalledPropertyPanels() {
    return CurrentHooks()->propertyPanels;
}

void OpenPropertyPanel(PanelKind kind, COrvikDoc* card, CDrawingObject& object) {
    PropertyPanels* panels = InstalledPropertyPanels();
    // A null card is skipped because the panel takes the card by reference.
    if (panels != nullptr && card != nullptr) {
        panels->OpenPanel(kind, *card, object);
    }
}

void ClosePropertyPanel(PanelKind kind) {
    if (PropertyPanels* panels = InstalledPropertyPanels()) {
        panels->ClosePanel(kind);
    }
}
