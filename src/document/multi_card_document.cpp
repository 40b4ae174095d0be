#include "document/multi_card_document.h"

COrvikMultiDoc::~COrvikMultiDoc() {
    // Cards report to this design while they close.
    cards.clear();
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
    cards.clear();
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

// The design has no views of its own yet; cards repaint through the views
// that show them.
void COrvikMultiDoc::UpdateAllViews(int, const doc_invalidrect*) {}

void COrvikMultiDoc::SetStatusText(int, const QString&) {}
