#pragma once

#include "base/colour/cmyk_colour.h"
#include "base/colour/screen_colour.h"
#include "base/graphics/logfont.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_rect_outline.h"
#include "objects/kinds/text_geometry.h"

#include <QString>

#include <cstdint>
#include <memory>

class CDrawPolygon;

// A single line of text on a card, in one font of the card's font list and
// one CMYK colour, with optional extra spacing between characters. cornerA
// is the anchor (see TextFarCorner); cornerB is recomputed from the font
// whenever the text is drawn or loaded. Dragging a handle changes the font
// size, or with Ctrl the letter spacing, instead of stretching a box. Its
// name is the key by which personal information fills it.
class CDrawText : public CDrawRectOutline {
public:
    // kindCode: kKindText, kKindLabel or kKindBusName.
    explicit CDrawText(COrvikDoc* owningCard, ObjectKind kindCode = kKindText);
    ~CDrawText() override;

    // With flag the "TEXT" element; without it the outline written by text
    // to curves, followed by a "TEXTINFO" record of the text.
    void WriteElement(CXMLWriter& writer, TextForm texts) const override;
    void ReadElement(CXMLReader& reader) override;
    bool HasPropertyPanel() const override;
    QString KindName() const override;
    ObjectKind KindCode() const override;
    // With used, marks the font and any embedded font; without, the outline
    // is made anew (RefreshCurves) and, when there is one, marks its own
    // line and fill styles.
    void MarkUsedResources(TextForm texts) const override;
    QString MatchText(const QString& search) const override;
    // Publishes the font as the card's current font for this kind and takes
    // the lengths that later handle drags scale against.
    void StartEditing(EditStart start) override;
    void StopEditing() override;
    void Invalidate(RepaintErase erase) override;
    void Draw(CContext& context, ObjectDrawMode mode) override;
    // The placing tool follows the pointer with its anchor.
    void OnPointerMove(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    // Places a copy at p and hands the card back to the edit tool; an empty
    // text places nothing.
    void OnLeftDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers) override;
    // Corner and edge handles change the font size; with Ctrl the edges at
    // the two ends of the run change the letter spacing instead, outward
    // growing it; 8 and 11 move the text.
    void DragHandle(HandleCode handle, double dx, double dy, PointerModifiers modifiers) override;
    void TakeCurrentDefaults() override;
    std::unique_ptr<CDrawingObject> Clone() const override;
    void Turn(DesignPoint centre, TurnDirection direction) override;
    CommandId ToolCommandId() const override;

    // The glyph outlines as a new polygon of the card, filled in the text's
    // colour without a line, its origin at the top-left of the outline; none
    // for a text that yields no outline (empty, or only spaces). Stacked
    // characters are output one by one upwards from the anchor; every other
    // direction as one run from the anchor, backticks output as glyphs. The
    // style records are added to the card, equal entries reused.
    std::unique_ptr<CDrawPolygon> MakeOutlinePolygon() const;
    // Replaces the held outline by a new conversion (possibly none).
    const CDrawPolygon* RefreshCurves() const;
    // The outline that a save in curves writes in place of the text; never
    // drawn.
    void SetCurves(std::unique_ptr<CDrawPolygon> outline);
    // Replaces the text and measures the new extent from the font.
    void SetText(const QString& newText);
    const CDrawPolygon* Curves() const { return curves.get(); }

    std::uint16_t fontIndex = 0;
    std::int16_t fontResource = -1; // embedded font the text needs; -1 none
    ScreenColour displayColour;
    CmykColour colour = MakeCmyk(0, 0, 0, 255);
    QString text; // a backtick marks the next character for an overbar
    std::uint8_t direction = kTextRight;
    ObjectKind kind = kKindText;
    int onWire = 0;
    double averageWidth = 0.0; // 0: to be taken again from the font record
    double referenceLength = 0.0;
    double currentLength = 0.0;
    double spacing = 0.0; // extra advance after every character

    // cornerB from the text measured at scale 1, without a paint; stacked
    // text takes the font record's width as its column width.
    void MeasureFarCorner();

    // Copies every field but the outline; the copy is not on a wire.
    // Clone is the way to copy one.
    CDrawText(const CDrawText& other);

private:
    // Extent along the direction of the box that the latest paint or load
    // computed.
    double LengthAlongDirection() const;
    // The card's record of fontIndex; the default font for a text on no card.
    const LOGFONTW& FontRecord() const;
    // Takes the average character width from the font record, filling the
    // record's width first when it is still 0.
    void TakeAverageWidth();
    void DrawHeritageMarkers(CContext& context);

    // Made from the text while a save in curves marks the used resources,
    // then written in place of the text: derived, not part of the object.
    mutable std::unique_ptr<CDrawPolygon> curves;
};
