#pragma once

#include "base/colour/cmyk_colour.h"
#include "base/colour/screen_colour.h"
#include "objects/kinds/draw_rect_outline.h"
#include "objects/kinds/qr_content.h"
#include "objects/kinds/qr_symbol.h"

#include <QString>

#include <memory>

// A QR code (kKindQrCode) in the box cornerA to cornerB: a square of modules in
// one CMYK colour with a light quiet zone around it, centred in the box
// when the box is not square. Its content is a contact card of the card's
// fields, fixed text or the text of one field. The symbol is encoded when
// the content or the level changes (Rebuild), never while painting; a
// content beyond the level's capacity draws a marker instead.
class CDrawQrCode : public CDrawRectOutline {
public:
    // Waits for its first corner as a tool.
    explicit CDrawQrCode(COrvikDoc* owningCard);
    // A copy for the same card, symbol included; Clone makes one.
    CDrawQrCode(const CDrawQrCode&) = default;

    // "QRCODE" with "name", "a", "b", "mode", "text", "field", "level",
    // "quiet" and "cmyk".
    void WriteElement(CXMLWriter& writer, TextForm texts) const override;
    // Missing or unknown values keep their defaults.
    void ReadElement(CXMLReader& reader) override;
    // A code whose content does not fit would print as its marker.
    int CheckPrintQuality(QString& warnings) const override;
    // Near anywhere inside its box.
    double DistanceTo(DesignPoint p) const override;
    bool HasPropertyPanel() const override;
    QString KindName() const override;
    ObjectKind KindCode() const override;
    // Opens the QR code panel, as a tool too, so that its content can be
    // chosen before it is placed.
    void StartEditing(EditStart start) override;
    void StopEditing() override;
    void Invalidate(RepaintErase erase) override;
    void Draw(CContext& context, ObjectDrawMode mode) override;
    // The placing tool follows the pointer with a square.
    void OnPointerMove(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    // The press starts the code; its release places it and hands the card
    // to the edit tool: a drag makes a square of the dragged size, a click
    // one of 20 mm at the point, either kept within the card.
    void OnLeftDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    bool OnRightDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    void OnLeftUp(DesignPoint p, PointerModifiers modifiers) override;
    // Handles keep the box square: a corner takes the longer side, an edge
    // its own, and the opposite corner or edge stays.
    void DragHandle(HandleCode handle, double dx, double dy, PointerModifiers modifiers) override;
    std::unique_ptr<CDrawingObject> Clone() const override;
    CommandId ToolCommandId() const override;

    // Encodes the content anew when it or the level differs from what the
    // symbol holds, and repaints.
    void Rebuild();
    // The text the code carries now, from the card's fields where the mode
    // says so.
    QString Content() const;
    const QrSymbol& Symbol() const { return symbol; }
    // The side of one module as drawn, in design units: the square of the
    // box shared by the symbol and its quiet zone; 0 without a symbol.
    double ModuleSize() const;
    // The content did not fit the level: the marker is drawn.
    bool IsOverCapacity() const { return overCapacity; }
    // What the panel tells the user; empty when the content fits.
    QString CapacityMessage() const;
    // Sets the colour and the screen colour derived from it.
    void SetColour(CmykColour inks);

    QrMode mode = QrMode::VCard;
    QString text;  // the content in text mode
    QString field; // the field's name in field mode
    QrLevel level = QrLevel::M;
    int quiet = 4; // light modules around the symbol
    CmykColour colour = MakeCmyk(0, 0, 0, 255);
    ScreenColour displayColour;
    bool editing = false;

private:
    // The square of the symbol and its quiet zone within the box.
    DesignRect CodeSquare() const;
    void DrawSymbol(CContext& context) const;
    void DrawOverCapacityMarker(CContext& context) const;
    // cornerB at the corner of the square from cornerA toward p.
    void SquareToward(DesignPoint p);
    // Places the code that a press at cornerA and a release at p make.
    void PlaceToward(DesignPoint p);

    QrSymbol symbol;
    // What symbol was encoded from.
    QString encodedContent;
    QrLevel encodedLevel = QrLevel::M;
    int encodedBytes = 0;
    int encodedCapacity = 0;
    bool encoded = false;
    bool overCapacity = false;
};

// Rebuilds every QR code of the card, inside groups too; installed as the
// card's refresher of field-dependent objects.
void RefreshQrCodes(COrvikDoc& card);
