#pragma once

#include "base/graphics/logfont.h"

#include <QFont>

class COrvikDoc;
class QWidget;

// Screen pixels of a font height in design units, at dpi pixels per inch,
// and back; both rounded half away from zero and keeping the sign.
int DesignHeightToPixels(int height, double dpi);
int PixelsToDesignHeight(int pixels, double dpi);
// The font dialog's font for an entry, sized in the points the text panel
// shows, and the entry for the chosen font (a font sized in pixels is
// measured at dpi); the entry keeps what the dialog does not show.
QFont DialogFontOf(const LOGFONTW& entry);
LOGFONTW EntryOfDialogFont(const QFont& font, const LOGFONTW& entry, double dpi);

// Opens the font dialog on the card's font `index`, with sizes in the real
// pixels of the owner's screen. Cancel gives index back; OK adds the chosen
// font to the card's fonts and gives its index.
int ChooseFontFor(COrvikDoc& card, int index, QWidget* owner);
