#pragma once

#include "model/document/view_hints.h"

#include <QString>

// What a card needs of the design that holds it. The multi-card document
// implements it; a card reaches its views, its modified flag and the status
// bar only through this interface, so the model stays free of the window layer.
class CardOwner {
public:
    virtual ~CardOwner() = default;

    virtual void SetModified(bool modified) = 0;
    // area is null for the hints that carry no area.
    virtual void UpdateAllViews(int hint, const doc_invalidrect* area) = 0;
    virtual void SetStatusText(int pane, const QString& text) = 0;

protected:
    CardOwner() = default;
    CardOwner(const CardOwner&) = default;
    CardOwner& operator=(const CardOwner&) = default;
};
