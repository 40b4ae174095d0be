/*
 * Converts between a card's font entries and the Qt font dialog, and runs that dialog for one of a
 * card's fonts. ChooseFontFor measures the screen, hands DialogFontOf's font to the dialog and, on
 * OK, turns the chosen font back with EntryOfDialogFont and adds it to the card. The pixel
 * conversions matter only when the dialog reports a size in pixels rather than points.
 */
#include "ui/panels/choose_font_for.h"

#include "base/services/leading_number.h"
#include "base/streams/xml_value_types.h"
#include "model/document/card_document.h"
#include "ui/panels/panel_units.h"

#include <QFontDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kMillimetresPerInch = 25.4;

// Prefers the owner's screen, then the primary screen, and falls back to 96 when there is none. A
// screen that reports no physical resolution gives its logical one.
double ScreenPixelsPerInch(const QWidget* owner) {
    const QScreen* screen = owner != nullptr && owner->screen() != nullptr
                                ? owner->screen()
                                : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return 96.0;
    }
    const double physical = screen->physicalDotsPerInchY();
    return physical > 0.0 ? physical : screen->logicalDotsPerInchY();
}

} // namespace

int DesignHeightToPixels(int height, double dpi) {
    // The product is truncated to a whole number and divided as integers, so fractions are dropped
    // toward zero before the inch conversion is rounded. A negative height gives a negative pixel
    // count.
    const long quotient = static_cast<long>(height * dpi) / static_cast<long>(kDesignUnitsPerMillimetre);
    return static_cast<int>(std::lround(quotient / kMillimetresPerInch));
}

int PixelsToDesignHeight(int pixels, double dpi) {
    return static_cast<int>(
        std::lround(pixels * kDesignUnitsPerMillimetre * kMillimetresPerInch / dpi));
}

QFont DialogFontOf(const LOGFONTW& entry) {
    QFont font(FaceNameOf(entry));
    // In points, as the text panel shows the size: a size chosen there or in
    // the dialog comes back as it was chosen.
    const double size = LeadingReal(SizeTextFromHeight(entry.lfHeight));
    if (size > 0.0) {
        font.setPointSizeF(size);
    }
    // Any weight above normal shows as bold, so finer weight steps are not shown in the dialog.
    font.setWeight(entry.lfWeight > 400 ? QFont::Bold : QFont::Normal);
    font.setItalic(entry.lfItalic != 0);
    font.setUnderline(entry.lfUnderline != 0);
    font.setStrikeOut(entry.lfStrikeOut != 0);
    return font;
}

LOGFONTW EntryOfDialogFont(const QFont& font, const LOGFONTW& entry, double dpi) {
    LOGFONTW chosen = entry;
    SetFaceName(chosen, font.family());
    // Heights stay character heights, as the card's fonts hold them; a point
    // size goes straight to design units, without the screen's pixels.
    chosen.lfHeight = font.pointSizeF() > 0.0 ? HeightFromPointSize(font.pointSizeF())
                                              : -PixelsToDesignHeight(font.pixelSize(), dpi);
    chosen.lfWidth = 0;
    // Only two weights come back, so any weight the entry held becomes 400 or 700.
    chosen.lfWeight = font.bold() ? 700 : 400;
    chosen.lfItalic = font.italic() ? 1 : 0;
    chosen.lfUnderline = font.underline() ? 1 : 0;
    chosen.lfStrikeOut = font.strikeOut() ? 1 : 0;
    return chosen;
}

int ChooseFontFor(COrvikDoc& card, int index, QWidget* owner) {
    const double dpi = ScreenPixelsPerInch(owner);
    const LOGFONTW& entry = card.options.fonts.Get(index).font;
    bool ok = false;
    const QFont chosen =
        QFontDialog::getFont(&ok, DialogFontOf(entry), owner, QStringLiteral("字体"));
    // Cancel leaves the card's fonts as they were.
    if (!ok) {
        return index;
    }
    return card.options.AddFont(EntryOfDialogFont(chosen, entry, dpi), -1);
}
