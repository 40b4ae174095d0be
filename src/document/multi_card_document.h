#pragma once

#include "document/card_document.h"
#include "document/card_owner.h"

#include <QString>

#include <memory>
#include <vector>

// One design: its cards in tab order, the file it was last loaded from or
// saved to, and its modified flag.
class COrvikMultiDoc : public CardOwner {
public:
    using CardList = std::vector<std::unique_ptr<COrvikDoc>>;

    COrvikMultiDoc() = default;
    COrvikMultiDoc(const COrvikMultiDoc&) = delete;
    COrvikMultiDoc& operator=(const COrvikMultiDoc&) = delete;
    ~COrvikMultiDoc() override;

    // A new card owned by this design, appended after the others.
    COrvikDoc& AppendNewCard();
    // A card made by the caller for this design (its owner is this design).
    COrvikDoc& AppendCard(std::unique_ptr<COrvikDoc> card);
    // A card made for this design but not yet among its cards.
    std::unique_ptr<COrvikDoc> MakeCard();
    void RemoveAllCards();
    const CardList& Cards() const { return cards; }
    int CardCount() const { return static_cast<int>(cards.size()); }

    // Before a save: every card's resources lose their used marks.
    void ClearAllUsed();
    // The print-quality warnings of all cards, one line each; their count.
    int CollectPrintWarnings(QString& warnings);

    bool IsModified() const { return modified; }
    void SetModified(bool isModified) override;
    void UpdateAllViews(int hint, const doc_invalidrect* area) override;
    void SetStatusText(int pane, const QString& text) override;

    // The path of the last load or save.
    QString filePath;

private:
    CardList cards;
    bool modified = false;
};
