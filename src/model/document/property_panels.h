#pragma once

class COrvikDoc;
class CDrawingObject;

// The property panels that objects open while they are edited or serve as
// tools.
enum class PanelKind {
    kText,           // texts, placed or being placed
    kLine,           // a line open for editing
    kShape,          // a rectangle, ellipse or polygon open for editing
    kLineDrawing,    // the line tool's angle choice
    kPolygonDrawing, // the polygon tool's edge choice
    kRotate,         // the block-rotate tool's turn buttons
    kQrCode,         // a QR code, placed or being placed
};

// The panel host seen from the objects. The interface installs it when the
// main window exists (ProcessHooks::propertyPanels); without it objects open
// nothing and the line panel's standard appearance is the line's own.
class PropertyPanels {
public:
    virtual ~PropertyPanels() = default;
    // Opening and closing are paired: the panel shows from the first open
    // and hides at the close that matches it.
    virtual void OpenPanel(PanelKind kind, COrvikDoc& card, CDrawingObject& object) = 0;
    virtual void ClosePanel(PanelKind kind) = 0;
    // The line panel's standard-appearance check box.
    virtual bool StandardAppearance() const = 0;
    virtual void SetStandardAppearance(bool standard) = 0;
};

// The installed panels; null for none. Main thread only.
PropertyPanels* InstalledPropertyPanels();
// Nothing happens without installed panels or without a card.
void OpenPropertyPanel(PanelKind kind, COrvikDoc* card, CDrawingObject& object);
void ClosePropertyPanel(PanelKind kind);
