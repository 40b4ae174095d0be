#include "model/document/property_panels.h"

namespace {

PropertyPanels* installed = nullptr;

} // namespace

PropertyPanels* SetPropertyPanels(PropertyPanels* panels) {
    PropertyPanels* previous = installed;
    installed = panels;
    return previous;
}

PropertyPanels* InstalledPropertyPanels() {
    return installed;
}

void OpenPropertyPanel(PanelKind kind, COrvikDoc* card, CDrawingObject& object) {
    if (installed != nullptr && card != nullptr) {
        installed->OpenPanel(kind, *card, object);
    }
}

void ClosePropertyPanel(PanelKind kind) {
    if (installed != nullptr) {
        installed->ClosePanel(kind);
    }
}
