/*
 * Keeps a design's cards as owned pointers in tab order, with an active index into them, and
 * carries out the card commands. Insert, delete and sort re-find or clamp the active index after
 * changing the list. The commands mark the design modified and ask the views, through the
 * installed hint handler, to refresh the layout. Card names are filled in on first request from
 * the card's position.
 */
#include "model/document/multi_card_document.h"

#include "base/services/status_texts.h"
#include "base/services/user_messages.h"
#include "model/document/edit_item.h"

#include <algorithm>
#include <utility>

COrvikMultiDoc::~COrvikMultiDoc() {
    // Cards report to this design while they close.
    RemoveAllCards();
}

void COrvikMultiDoc::NewDocument() {
    RemoveAllCards();
    AppendNewCard();
    activeIndex = 0;
    filePath.clear();
    modified = false;
}

COrvikDoc& COrvikMultiDoc::AppendNewCard() {
    return AppendCard(MakeCard());
}

COrvikDoc& COrvikMultiDoc::AppendCard(std::unique_ptr<COrvikDoc> card) {
    cards.push_back(std::move(card));
    return *cards.back();
}

std::unique_ptr<COrvikDoc> COrvikMultiDoc::MakeCard() {
    return std::make_unique<COrvikDoc>(this);
}

void COrvikMultiDoc::RemoveAllCards() {
    // The cards close first to last, so the last card's grid is the one that
    // new cards take; it is left in the settings once for all of them.
    if (!cards.empty()) {
        cards.back()->LeaveGridInSettings();
    }
    for (const std::unique_ptr<COrvikDoc>& card : cards) {
        card->GridLeftByDesign();
    }
    cards.clear();
}

// The index is stored as given; Card maps an out-of-range index to the first card.
void COrvikMultiDoc::SelectCard(int index) {
    SetActiveIndex(index);
    // Tabs follow the active card; the view then shows it.
    UpdateAllViews(kHintRefreshLayout, nullptr);
    UpdateAllViews(kHintRepaintAll, nullptr);
}

QString DefaultCardName(int position) {
    return QStringLiteral("名片 %1").arg(position);
}

QString COrvikMultiDoc::CardName(int index) {
    COrvikDoc* card = Card(index);
    if (card == nullptr) {
        return {};
    }
    if (card->GetCardName().isEmpty()) {
        // An index outside the cards stands for the first card.
        const int position = index >= 0 && index < CardCount() ? index : 0;
        // With three cards, index 7 names the first card "名片 1".
        card->SetCardName(DefaultCardName(position + 1));
    }
    return card->GetCardName();
}

COrvikDoc* COrvikMultiDoc::Card(int index) const {
    if (cards.empty()) {
        return nullptr;
    }
    if (index < 0 || index >= CardCount()) {
        return cards.front().get();
    }
    return cards[static_cast<std::size_t>(index)].get();
}

COrvikDoc& COrvikMultiDoc::InsertCard(int afterIndex, std::unique_ptr<COrvikDoc> card) {
    if (!card) {
        card = MakeCard();
        // The new card copies the active card's details, then sheets is set to the count plus one
        // before insertion: with three cards it becomes "4".
        if (const COrvikDoc* active = ActiveCard()) {
            card->details = active->details;
        }
        card->details.sheets = QString::number(CardCount() + 1);
    }
    // The new card becomes active where it actually lands, also when asked
    // to go after a position beyond the last.
    const int position = std::clamp(afterIndex + 1, 0, CardCount());
    // With three cards, afterIndex 5 gives clamp(6, 0, 3) = 3, an append, and afterIndex -1 gives
    // position 0.
    cards.insert(cards.begin() + position, std::move(card));
    activeIndex = position;
    return *cards[static_cast<std::size_t>(position)];
}

void COrvikMultiDoc::SortCards(
    const std::function<bool(const COrvikDoc&, const COrvikDoc&)>& before) {
    // The active card is remembered by pointer before sorting and its new position is looked up
    // afterwards; stable_sort keeps cards that compare equal in their old order.
    const COrvikDoc* active = ActiveCard();
    std::stable_sort(cards.begin(), cards.end(),
                     [&before](const auto& a, const auto& b) { return before(*a, *b); });
    if (active != nullptr) {
        activeIndex = PositionOf(active);
    }
}

void COrvikMultiDoc::OnInsertCard() {
    if (COrvikDoc* active = ActiveCard()) {
        // The active card is switched to the edit tool before another card becomes active.
        active->SetCurrentTool(MakeEditTool(*active));
    }
    COrvikDoc& inserted = InsertCard(ActiveIndex(), nullptr);
    // Named from the new count, not from its position: inserting behind the first of three cards
    // names the new card "名片 4".
    inserted.SetCardName(DefaultCardName(CardCount()));
    // A design that gained a card must not close unasked.
    SetModified(true);
    UpdateAllViews(kHintRefreshLayout, nullptr);
}

bool COrvikMultiDoc::CanDeleteCard() const {
    return CardCount() >= 2;
}

bool COrvikMultiDoc::OnDeleteCard() {
    if (!CanDeleteCard() || !AskUserYesNo(UserMessageText(kMessageDeleteCard))) {
        return false;
    }
    COrvikDoc* active = ActiveCard();
    // The card leaves its current tool for the edit tool before it is destroyed.
    active->SetCurrentTool(MakeEditTool(*active));
    cards.erase(cards.begin() + PositionOf(active));
    // Deleting the last of three cards leaves activeIndex 2 with only two cards, so it becomes 1.
    if (activeIndex >= CardCount()) {
        activeIndex = CardCount() - 1;
    }
    SetModified(true);
    UpdateAllViews(kHintRefreshLayout, nullptr);
    return true;
}

void COrvikMultiDoc::OnRenameCard(const QString& name) {
    COrvikDoc* active = ActiveCard();
    if (active == nullptr || name.isEmpty()) {
        return;
    }
    active->SetCardName(name);
    SetModified(true);
    UpdateAllViews(kHintRefreshLayout, nullptr);
}

void COrvikMultiDoc::ClearAllUsed() {
    for (const std::unique_ptr<COrvikDoc>& card : cards) {
        card->options.ClearAllUsed();
    }
}

int COrvikMultiDoc::CollectPrintWarnings(QString& warnings) {
    int count = 0;
    for (const std::unique_ptr<COrvikDoc>& card : cards) {
        count += card->CollectPrintWarnings(warnings);
    }
    return count;
}

void COrvikMultiDoc::SetModified(bool isModified) {
    modified = isModified;
}

void COrvikMultiDoc::SetViewHintHandler(ViewHintHandler handler) {
    viewHints = std::move(handler);
}

void COrvikMultiDoc::UpdateAllViews(int hint, const doc_invalidrect* area) {
    // Without a handler the hint is dropped.
    if (viewHints) {
        viewHints(hint, area);
    }
}

void COrvikMultiDoc::SetStatusText(int pane, const QString& text) {
    ShowStatusPaneText(pane, text);
}

int COrvikMultiDoc::PositionOf(const COrvikDoc* card) const {
    const auto found = std::find_if(cards.begin(), cards.end(),
                                    [card](const auto& held) { return held.get() == card; });
    // A card that is not held gives CardCount(), one past the last.
    return static_cast<int>(found - cards.begin());
}
