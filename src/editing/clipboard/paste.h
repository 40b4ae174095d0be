#pragma once

class COrvikDoc;
class QMimeData;

// Whether paste finds something it can take: design data, an enhanced
// metafile or a bitmap.
bool CanPaste(const QMimeData* data);

// Adds what the clipboard data holds to the card, as one undo step, and
// carries it with a new import tool: design data as its objects (several as
// one group), else a metafile or a bitmap as a picture. Says "Cannot paste"
// when there is none of them. Design data that cannot be read adds nothing
// and leaves an edit tool current. Returns whether anything was added.
bool PasteMimeData(COrvikDoc& card, const QMimeData* data);
