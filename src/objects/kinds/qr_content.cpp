/*
 * Maps QR modes to and from the names the design file uses, finds a card's named text objects as
 * fields, and builds the contact-card text through a hook installed at start-up. FindCardField and
 * CardFieldNames both go through AsNamedText, so they agree on what counts as a field: a CDrawText
 * of kind kKindText whose name is not empty.
 */
#include "objects/kinds/qr_content.h"

#include "base/services/process_hooks.h"
#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_text.h"

#include <array>
#include <utility>

namespace {

struct ModeName {
    QrMode mode;
    const char* name;
};

// Both conversions search this one table in order, so a mode and its name are always paired the
// same way in each direction.
constexpr std::array<ModeName, 3> kModeNames = {{
    {QrMode::VCard, "vcard"},
    {QrMode::Text, "text"},
    {QrMode::Field, "field"},
}};

// A text object with a name; labels and bus names are none.
const CDrawText* AsNamedText(const CDrawingObject& object) {
    // dynamic_cast gives null for any object that is not a CDrawText, so those are rejected before
    // their kind is read.
    const auto* text = dynamic_cast<const CDrawText*>(&object);
    return text != nullptr && text->kind == kKindText && !text->Name().isEmpty() ? text : nullptr;
}

} // namespace

QString QrModeName(QrMode mode) {
    for (const ModeName& entry : kModeNames) {
        if (entry.mode == mode) {
            return QString::fromLatin1(entry.name);
        }
    }
    // Reached only for a mode that has no row in the table.
    return QString();
}

std::optional<QrMode> QrModeFromName(const QString& name) {
    for (const ModeName& entry : kModeNames) {
        // The comparison is exact and case-sensitive, so "VCard" gives none.
        if (name == QLatin1String(entry.name)) {
            return entry.mode;
        }
    }
    return std::nullopt;
}

const CDrawText* FindCardField(const COrvikDoc& card, const QString& name) {
    // AsNamedText never passes an unnamed text, so an empty name could not match; returning here
    // only skips the scan.
    if (name.isEmpty()) {
        return nullptr;
    }
    // Objects are scanned in list order, so of two fields with the same name the first one wins.
    for (const std::unique_ptr<CDrawingObject>& object : card.Objects()) {
        const CDrawText* text = AsNamedText(*object);
        if (text != nullptr && text->Name() == name) {
            return text;
        }
    }
    return nullptr;
}

QStringList CardFieldNames(const COrvikDoc& card) {
    QStringList names;
    for (const std::unique_ptr<CDrawingObject>& object : card.Objects()) {
        const CDrawText* text = AsNamedText(*object);
        // A repeated name keeps the place of its first object.
        if (text != nullptr && text->Name() != kTemplateArtworkName &&
            !names.contains(text->Name())) {
            names << text->Name();
        }
    }
    return names;
}

QString MakeVCard(const COrvikDoc& card) {
    const std::shared_ptr<const ProcessHooks> hooks = CurrentHooks();
    // When no maker is installed, the result is an empty string.
    return hooks->vCardMaker ? hooks->vCardMaker(card) : QString();
}
