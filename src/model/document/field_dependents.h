// Objects whose content follows the card's named text fields (QR codes).
// Bringing them up to date needs the kinds above the document, so the
// objects layer installs the refresher at start-up.
#pragma once

#include <functional>

class COrvikDoc;

// Brings every field-dependent object of the card up to date with the
// card's fields. The card calls it after its object list changes and after
// undo and redo; whoever changes a field's text or name in place calls
// RefreshFieldDependents after the change.
using FieldDependentsRefresher = std::function<void(COrvikDoc& card)>;
void SetFieldDependentsRefresher(FieldDependentsRefresher refresher);
// Nothing happens until a refresher is installed.
void RefreshFieldDependents(COrvikDoc& card);
