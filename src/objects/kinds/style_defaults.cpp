/*
 * Reads and writes the card's current font, line style and fill style for each kind, held in three
 * maps in card->options. A read gives 0 when the card is null or when the kind is not yet in the
 * map. A write to a null card does nothing.
 */
#include "objects/kinds/style_defaults.h"

#include "model/document/card_document.h"

#include <map>

namespace {

std::uint16_t Lookup(const std::map<ObjectKind, int>& current, ObjectKind kind) {
    const auto found = current.find(kind);
    // The map holds int values, which are narrowed to 16 bits on the way out. A missing kind gives
    // 0 without being added to the map.
    return found == current.end() ? 0 : static_cast<std::uint16_t>(found->second);
}

} // namespace

std::uint16_t CurrentFontFor(const COrvikDoc* card, ObjectKind kind) {
    return card == nullptr ? 0 : Lookup(card->options.currentFont, kind);
}

std::uint16_t CurrentLineStyleFor(const COrvikDoc* card, ObjectKind kind) {
    return card == nullptr ? 0 : Lookup(card->options.currentLineStyle, kind);
}

std::uint16_t CurrentFillStyleFor(const COrvikDoc* card, ObjectKind kind) {
    return card == nullptr ? 0 : Lookup(card->options.currentFill, kind);
}

void PublishFont(COrvikDoc* card, ObjectKind kind, std::uint16_t font) {
    if (card != nullptr) {
        // operator[] adds the kind the first time it is published and overwrites its value after
        // that.
        card->options.currentFont[kind] = font;
    }
}

void PublishLineStyle(COrvikDoc* card, ObjectKind kind, std::uint16_t lineStyle) {
    if (card != nullptr) {
        card->options.currentLineStyle[kind] = lineStyle;
    }
}

void PublishFillStyle(COrvikDoc* card, ObjectKind kind, std::uint16_t fillStyle) {
    if (card != nullptr) {
        card->options.currentFill[kind] = fillStyle;
    }
}
