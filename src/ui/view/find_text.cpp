/*
 * Searches every object of every card for a text, returning one list line per hit and placing a
 * numbered error marker on the card over each hit.
 */
#include "ui/view/find_text.h"

#include "model/document/card_document.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_error.h"

#include <memory>

QStringList FindText(COrvikMultiDoc& design, const QString& text) {
    QStringList lines;
    for (const auto& card : design.Cards()) {
        // Old markers are cleared on each card, even on a card with no hits this time, so only
        // this search's markers remain.
        card->RemoveErrorMarkers();
        COrvikDoc::ObjectList markers;
        for (const auto& object : card->Objects()) {
            const QString answer = object->MatchText(text);
            if (answer.isEmpty()) {
                continue;
            }
            lines.append(object->KindName() + QStringLiteral(": ") + answer);
            // The marker carries the hit's 1-based position in the list: after the append, the
            // first hit gives lines.size() == 1.
            markers.push_back(
                std::make_unique<CDrawError>(card.get(), object->Box(), static_cast<int>(lines.size())));
        }
        // The markers are added after the object loop, so the list being walked is not changed
        // while walking it, and there is one refresh per card that had hits.
        if (!markers.empty()) {
            card->AppendWithoutRecord(std::move(markers));
            card->RefreshAll();
        }
    }
    return lines;
}
