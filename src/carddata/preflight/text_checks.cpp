/*
 * Checks text objects that belong to a document and are of a text kind. It checks the printed
 * point size, whether the named face resolves only to a fallback, and whether a field named after
 * a personal-information slot key holds nothing but its label. The size and the face both come
 * from the document's font table through the text's fontIndex. Face resolutions are cached in a
 * static hash for the life of the program, so each face is resolved once.
 */
#include "carddata/preflight/text_checks.h"

#include "base/graphics/font_lookup.h"
#include "base/services/user_messages.h"
#include "carddata/info/info_labels.h"
#include "model/document/card_document.h"
#include "objects/kinds/draw_text.h"

#include <QHash>

#include <cmath>

namespace {

constexpr double kUnitsPerMm = 5.0;
// 72 points per inch over 25.4 millimetres per inch.
constexpr double kPointsPerMm = 72.0 / 25.4;

const CDrawText* PrintedText(const CDrawingObject& object) {
    const auto* text = dynamic_cast<const CDrawText*>(&object);
    // Document() must be non-null, since the checks read the font table through it.
    return text != nullptr && IsTextKind(text->kind) && text->Document() != nullptr ? text
                                                                                    : nullptr;
}

// Which face fontconfig draws a named face with; asked once per face, as a
// design names a handful of faces on every card.
FontResolution ResolvedFace(const QString& face) {
    // The cache is never cleared, so a face keeps its first resolution for as long as the program
    // runs.
    static QHash<QString, FontResolution> resolved;
    auto found = resolved.find(face);
    if (found == resolved.end()) {
        found = resolved.insert(face, ResolveFontFace(face));
    }
    return *found;
}

// The slot whose key, in either language, is name; 0 for none.
int InfoSlotOf(const QString& name) {
    const InfoLabelTables& labels = InfoLabels();
    // The Chinese keys are tried before the English ones, over slots 1 to kInfoSlotCount. A slot
    // whose label is empty in a language is skipped for that language.
    for (const InfoLanguage language : {InfoLanguage::Chinese, InfoLanguage::English}) {
        for (int slot = 1; slot <= kInfoSlotCount; ++slot) {
            if (!labels.Label(language, slot).isEmpty() && labels.Key(language, slot) == name) {
                return slot;
            }
        }
    }
    return 0;
}

// Nothing, or nothing but the slot's label: "电话" or "Tel:" alone.
bool IsEmptyValue(int slot, const QString& text) {
    const InfoLabelTables& labels = InfoLabels();
    const QString value = ValueWithoutLabel(labels, slot, text);
    // The remaining value counts as empty when it is blank or equals a label: exactly for the
    // Chinese label, case-insensitively for the English one.
    return value.isEmpty() || value == labels.Label(InfoLanguage::Chinese, slot) ||
           value.compare(labels.Label(InfoLanguage::English, slot), Qt::CaseInsensitive) == 0;
}

} // namespace

CheckOutcome CheckTextSize(const CDrawingObject& object, const PreflightLimits& limits) {
    const CDrawText* text = PrintedText(object);
    if (text == nullptr || text->text.isEmpty()) {
        return std::nullopt;
    }
    const LOGFONTW& font = text->Document()->options.fonts.Get(text->fontIndex).font;
    // lfHeight can be negative, so its size is taken. With lfHeight -20: 20 / 5 = 4 mm, and 4 × 72
    // / 25.4 ≈ 11.3 pt, which passes. The 6 pt default needs about 10.6 units.
    const double points = std::abs(font.lfHeight) / kUnitsPerMm * kPointsPerMm;
    if (points >= limits.smallestTextPt) {
        return std::nullopt;
    }
    return CheckResult{kTextSizeCheck, PreflightSeverity::Warning,
                       SmallTextMessage(points, limits.smallestTextPt)};
}

CheckOutcome CheckMissingFont(const CDrawingObject& object) {
    const CDrawText* text = PrintedText(object);
    // Empty texts are skipped, and so are texts with a fontResource of zero or more.
    if (text == nullptr || text->text.isEmpty() || text->fontResource >= 0) {
        return std::nullopt;
    }
    const QString face = FaceNameOf(text->Document()->options.fonts.Get(text->fontIndex).font);
    // Without a face name there is nothing to resolve.
    if (face.isEmpty()) {
        return std::nullopt;
    }
    const FontResolution resolution = ResolvedFace(face);
    if (!resolution.isFallback) {
        return std::nullopt;
    }
    return CheckResult{kMissingFontCheck, PreflightSeverity::Warning,
                       MissingFontMessage(face, resolution.family)};
}

CheckOutcome CheckEmptyField(const CDrawingObject& object) {
    const CDrawText* text = PrintedText(object);
    // Unnamed texts and the template artwork text are never taken as fields.
    if (text == nullptr || text->Name().isEmpty() || text->Name() == kTemplateArtworkName) {
        return std::nullopt;
    }
    const int slot = InfoSlotOf(text->Name());
    // Slot 0 means the name matches no slot key.
    if (slot == 0 || !IsEmptyValue(slot, text->text)) {
        return std::nullopt;
    }
    return CheckResult{kEmptyFieldCheck, PreflightSeverity::Warning,
                       EmptyFieldMessage(text->Name())};
}
