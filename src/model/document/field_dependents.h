// Objects whose content follows the card's named text fields (QR codes).
// Bringing them up to date needs the kinds above the document, so the
// objects layer installs the refresher at start-up
// (ProcessHooks::fieldRefresher).
#pragma once

class COrvikDoc;

// Brings every field-dependent object of the card up to date with the
// card's fields. The card calls it after its object list changes and after
// undo and redo; whoever changes a field's text or name in place calls it
// after the change. Nothing happens until a refresher is installed.
void RefreshFieldDependents(COrvikDoc& card);
