/*
 * Draws a numbered marker: a red, 2-wide frame around a box with the number in bold above it. Hit
 * tests and repaints cover the frame, the number and a margin. Editing does nothing.
 */
#include "objects/kinds/draw_error.h"

#include "base/graphics/logfont.h"
#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "render/context/context.h"

namespace {

constexpr ScreenColour kMarkerColour = MakeScreenColour(0xFF, 0x00, 0x00);
// Room around the box for the frame and the number, in design units.
constexpr int kMarkerMargin = 10;
constexpr int kNumberHeight = 12;

} // namespace

// The corners are stored as given; every user works on Box().Normalised().
CDrawError::CDrawError(COrvikDoc* owningCard, const DesignRect& box, int errorNumber)
    : CDrawingObject(owningCard), number(errorNumber) {
    cornerA = DesignPoint{box.x1, box.y1};
    cornerB = DesignPoint{box.x2, box.y2};
}

bool CDrawError::TouchesBox(const DesignRect& box) const {
    // The frame and the number above it.
    DesignRect marked = Box().Normalised();
    marked.Inflate(kMarkerMargin, kMarkerMargin + kNumberHeight, kMarkerMargin, kMarkerMargin);
    const DesignRect other = box.Normalised();
    // The intervals are closed, so shared edges count. Example: a marked area from x 0 to 30
    // touches another box from x 30 to 40, because 30 <= 30.
    return marked.x1 <= other.x2 && other.x1 <= marked.x2 && marked.y1 <= other.y2 &&
           other.y1 <= marked.y2;
}

bool CDrawError::HasPropertyPanel() const {
    return false;
}

QString CDrawError::KindName() const {
    return QStringLiteral("Error");
}

ObjectKind CDrawError::KindCode() const {
    return kKindErrorMarker;
}

void CDrawError::StartEditing(EditStart) {}

void CDrawError::StopEditing() {}

void CDrawError::Invalidate(RepaintErase erase) {
    if (document != nullptr) {
        DesignRect marked = Box().Normalised();
        // Grows only for the number; the margin goes to RepaintArea as its own argument.
        marked.Inflate(0, kNumberHeight, 0, 0);
        document->RepaintArea(marked, erase, kMarkerMargin);
    }
}

void CDrawError::Draw(CContext& context, ObjectDrawMode) {
    const DesignRect box = Box().Normalised();
    context.SelectPen(0, 2, kMarkerColour);
    context.SelectHollowBrush();
    context.Rectangle(box);
    LOGFONTW font;
    // As a LOGFONT value, a negative height asks for the character height rather than the cell
    // height, and weight 700 is bold.
    font.lfHeight = -kNumberHeight;
    font.lfWeight = 700;
    SetFaceName(font, QStringLiteral("Arial"));
    context.SelectFont(font, 3);
    context.GetDC().SetTextColour(kMarkerColour);
    // A transparent background keeps the number from blanking what lies behind it.
    context.GetDC().SetBackgroundMode(BackgroundMode::Transparent);
    // Placed one number height before y1, so the text sits outside the frame.
    context.TextOut(box.x1, box.y1 - kNumberHeight, QString::number(number));
}

std::unique_ptr<CDrawingObject> CDrawError::Clone() const {
    return std::make_unique<CDrawError>(*this);
}
