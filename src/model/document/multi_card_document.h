#pragma once

#include "base/streams/stream_file.h"
#include "model/document/card_document.h"
#include "model/document/card_owner.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The card operations of a design as the card tabs, the views and the card
// data see them. The active card is the card at the active index.
class CMultiSheetDoc : public CardOwner {
public:
    ~CMultiSheetDoc() override = default;

    virtual int CardCount() const = 0;
    // Makes card index current in every view of the design.
    virtual void SelectCard(int index) = 0;
    virtual void SetActiveIndex(int index) = 0;
    virtual int ActiveIndex() const = 0;
    virtual QString CardName(int index) = 0;
    // Null without cards; the first card for an index outside the cards.
    virtual COrvikDoc* Card(int index) const = 0;
    virtual COrvikDoc* ActiveCard() const { return Card(ActiveIndex()); }
    // The file of the last load or save; empty for a design never stored.
    virtual QString FilePath() const = 0;

protected:
    CMultiSheetDoc() = default;
};

// One design: its cards in tab order, the active card, the file it was last
// loaded from or saved to, and its modified flag. Reading and writing the
// design file, autosave and import need the design format and the object
// kinds, which sit above this layer; they are free functions in
// model/design_format/design_file.h and objects/design_import.h.
// The name "名片 n" that a card without one takes at position n (from 1).
QString DefaultCardName(int position);

class COrvikMultiDoc : public CMultiSheetDoc {
public:
    using CardList = std::vector<std::unique_ptr<COrvikDoc>>;
    // Receives what the design asks of its views: a hint code and, for the
    // area hints, the area.
    using ViewHintHandler = std::function<void(int hint, const doc_invalidrect* area)>;

    COrvikMultiDoc() = default;
    COrvikMultiDoc(const COrvikMultiDoc&) = delete;
    COrvikMultiDoc& operator=(const COrvikMultiDoc&) = delete;
    ~COrvikMultiDoc() override;

    // A new design: one new card, active, no file and nothing modified.
    void NewDocument();

    // A new card owned by this design, appended after the others.
    COrvikDoc& AppendNewCard();
    // A card made by the caller for this design (its owner is this design).
    COrvikDoc& AppendCard(std::unique_ptr<COrvikDoc> card);
    // A card made for this design but not yet among its cards.
    std::unique_ptr<COrvikDoc> MakeCard();
    void RemoveAllCards();
    const CardList& Cards() const { return cards; }

    int CardCount() const override { return static_cast<int>(cards.size()); }
    void SelectCard(int index) override;
    void SetActiveIndex(int index) override { activeIndex = index; }
    int ActiveIndex() const override { return activeIndex; }
    // An unnamed card is named "名片 n" after its position and keeps it.
    QString CardName(int index) override;
    COrvikDoc* Card(int index) const override;
    QString FilePath() const override { return filePath; }

    // Inserts card, or a new card with the active card's details, after
    // position afterIndex (appended when that is the last position or
    // beyond) and makes it active.
    COrvikDoc& InsertCard(int afterIndex, std::unique_ptr<COrvikDoc> card);

    // Puts the cards in the order of before (a strict weak ordering); the
    // active card stays active wherever it goes.
    void SortCards(const std::function<bool(const COrvikDoc&, const COrvikDoc&)>& before);

    // The card commands. Insert adds a card named after the new count behind
    // the active one; delete asks kMessageDeleteCard first and cannot be undone;
    // rename ignores an empty name.
    void OnInsertCard();
    bool CanDeleteCard() const;
    bool OnDeleteCard();
    void OnRenameCard(const QString& name);

    // Before a save: every card's resources lose their used marks.
    void ClearAllUsed();
    // The print-quality warnings of all cards, one line each; their count.
    int CollectPrintWarnings(QString& warnings);

    bool IsModified() const { return modified; }
    void SetModified(bool isModified) override;
    void SetViewHintHandler(ViewHintHandler handler);
    // The handler now installed, so that a window can add its own work to it.
    const ViewHintHandler& ViewHints() const { return viewHints; }
    void UpdateAllViews(int hint, const doc_invalidrect* area) override;
    void SetStatusText(int pane, const QString& text) override;

    // The file the design was opened from, or the template last applied.
    QString TemplatePath;
    // The path of the last load or save.
    QString filePath;
    // Where saving proposes to write a design that has no path: a copy
    // recovered from a damaged file proposes a new name beside that file.
    QString proposedPath;
    // The container form in which the design is written, 0 to 3.
    int containerMode = CStreamFile::kEnciphered;

private:
    int PositionOf(const COrvikDoc* card) const;

    CardList cards;
    int activeIndex = 0;
    bool modified = false;
    ViewHintHandler viewHints;
};
