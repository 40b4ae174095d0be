/*
 * Implements the hairline and total-ink preflight checks for one drawing object. The hairline
 * check finds the object's line style and reads its thickness from the document's style table. The
 * total-ink check takes a text's or a QR code's own colour, or else the colour of the object's
 * fill style. Either check returns nothing when the object has no such line or colour, when a
 * style lookup has no document, or when the object passes.
 */
#include "carddata/preflight/ink_checks.h"

#include "base/services/user_messages.h"
#include "model/document/card_document.h"
#include "objects/kinds/draw_line.h"
#include "objects/kinds/draw_polygon.h"
#include "objects/kinds/draw_qr_code.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"

#include <cmath>

namespace {

// Line thickness is held in ten-thousandths of a millimetre.
constexpr double kThicknessPerMm = 10000.0;

struct StyleIndexes {
    int line = -1; // -1: the object draws no styled line
    int fill = 0;  // 0: no fill
};

// Squares and polygons give both styles and a styled line gives only its line style; every other
// object gets the defaults, meaning no line and no fill.
StyleIndexes StylesOf(const CDrawingObject& object) {
    if (const auto* shape = dynamic_cast<const CDrawSquare*>(&object)) {
        return {shape->lineStyle, shape->fillStyle};
    }
    if (const auto* polygon = dynamic_cast<const CDrawPolygon*>(&object)) {
        return {polygon->lineStyle, polygon->fillStyle};
    }
    if (const auto* line = dynamic_cast<const CDrawLine*>(&object); line != nullptr && !line->noStyle) {
        return {line->lineStyle, 0};
    }
    return {};
}

// The colour the object fills with or writes in; none for an unfilled
// shape or a line.
std::optional<CmykColour> FillColourOf(const CDrawingObject& object) {
    if (const auto* text = dynamic_cast<const CDrawText*>(&object)) {
        // Only an object of a text kind that holds text lays down ink; an empty text, or a text
        // object of another kind, gives none.
        return IsTextKind(text->kind) && !text->text.isEmpty() ? std::optional(text->colour)
                                                               : std::nullopt;
    }
    if (const auto* code = dynamic_cast<const CDrawQrCode*>(&object)) {
        return code->colour;
    }
    const int fillStyle = StylesOf(object).fill;
    // Style lookups need the document's tables, so an object without a document has no fill
    // colour.
    if (fillStyle == 0 || object.Document() == nullptr) {
        return std::nullopt;
    }
    const ListOfFillStyles& fill = object.Document()->options.fillStyles.Get(fillStyle);
    // A fill style whose fill index is kFillNone paints nothing.
    return fill.fillIndex != kFillNone ? std::optional(fill.colour) : std::nullopt;
}

} // namespace

CheckOutcome CheckHairline(const CDrawingObject& object, const PreflightLimits& limits) {
    const int lineStyle = StylesOf(object).line;
    if (lineStyle < 0 || object.Document() == nullptr) {
        return std::nullopt;
    }
    const ListOfStyles& style = object.Document()->options.styles.Get(lineStyle);
    const double millimetres = style.thickness / kThicknessPerMm;
    // A style of kLineStyleNone draws no line, however thin it is. For example, a thickness of 500
    // is 0.05 mm, which is below a 0.1 mm limit and so warns.
    if (style.lineStyle == kLineStyleNone || millimetres >= limits.thinnestLineMm) {
        return std::nullopt;
    }
    return CheckResult{kHairlineCheck, PreflightSeverity::Warning,
                       HairlineMessage(millimetres, limits.thinnestLineMm)};
}

CheckOutcome CheckTotalInk(const CDrawingObject& object, const PreflightLimits& limits) {
    const std::optional<CmykColour> colour = FillColourOf(object);
    if (!colour) {
        return std::nullopt;
    }
    const int inks = CyanOf(*colour) + MagentaOf(*colour) + YellowOf(*colour) + BlackOf(*colour);
    // Each ink counts 255 as 100%, so four full inks make 400%. Full cyan, magenta and yellow with
    // black at 0 give 765 × 100 / 255 = 300%.
    const double percent = inks * 100.0 / 255.0;
    // The small margin lets a total that sits exactly at the limit pass despite floating-point
    // rounding.
    if (percent <= limits.mostInkPercent + 1e-9) {
        return std::nullopt;
    }
    // The message rounds the total to a whole percent and truncates the limit to an int.
    return CheckResult{kTotalInkCheck, PreflightSeverity::Warning,
                       TotalInkMessage(static_cast<int>(std::lround(percent)),
                                       static_cast<int>(limits.mostInkPercent))};
}
