/*
 * Stands in for a card's design in tests. It keeps the last modified flag, every view update in
 * order with a copy of its area, and the latest text of each status pane.
 */
#pragma once

#include "model/document/card_owner.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

// Records what a card tells its design.
class RecordingOwner : public CardOwner {
public:
    struct Update {
        int hint;
        std::optional<doc_invalidrect> area;
    };

    void SetModified(bool value) override { modified = value; }
    void UpdateAllViews(int hint, const doc_invalidrect* area) override {
        updates.push_back(Update{hint, area != nullptr ? std::optional(*area) : std::nullopt});
    }
    void SetStatusText(int pane, const QString& text) override { status[pane] = text; }

    bool modified = false;
    std::vector<Update> updates;
    std::map<int, QString> status;
};
