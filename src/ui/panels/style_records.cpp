/*
 * Copies a card's line and fill style entries into plain records, and adds records back as
 * entries. The Add functions build an entry from the record's fields. They set the display colour
 * separately, since the constructors do not take it. They return what the card's list Add returns.
 */
#include "ui/panels/style_records.h"

#include "model/document/card_document.h"

#include <memory>

LineStyleRecord LineStyleOf(const COrvikDoc& card, int index) {
    const ListOfStyles& entry = card.options.styles.Get(index);
    // The brace order follows LineStyleRecord's field order, not the entry's.
    return {entry.lineStyle, entry.thickness, entry.displayColour, entry.flag, entry.colour};
}

FillStyleRecord FillStyleOf(const COrvikDoc& card, int index) {
    const ListOfFillStyles& entry = card.options.fillStyles.Get(index);
    return {entry.fillIndex, entry.displayColour, entry.colour};
}

int AddLineStyle(COrvikDoc& card, const LineStyleRecord& record) {
    auto entry = std::make_unique<ListOfStyles>(record.lineStyle, record.thickness, record.colour,
                                                record.flag);
    entry->displayColour = record.displayColour;
    return card.options.styles.Add(std::move(entry), -1);
}

int AddFillStyle(COrvikDoc& card, const FillStyleRecord& record) {
    auto entry = std::make_unique<ListOfFillStyles>(record.fillIndex, record.colour);
    entry->displayColour = record.displayColour;
    return card.options.fillStyles.Add(std::move(entry), -1);
}
