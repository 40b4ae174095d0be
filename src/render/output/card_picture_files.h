// Cards of a design as PNG pictures, one file a card: what the program's
// export and corvessa-cli export-png share.
#pragma once

#include "render/output/card_png_export.h"

#include <QString>

#include <functional>

class CMultiSheetDoc;

// The scaling in per cent that gives dpi pixels to the inch.
double ScalingForDpi(int dpi);

// The file of card number (from 1): output itself when one card is
// exported; OUT-N.png for card N when every card is.
QString CardPictureName(const QString& output, int number, bool allCards);

// How one card's picture came out: its number, its file and, when it could
// not be written, the reason.
struct CardPictureResult {
    int number = 0;
    QString path;
    QString problem;
};

// Writes the pictures of cards first to last (from 1) of design to the
// files CardPictureName gives, and reports each in order. Each picture is
// encoded and saved on another thread while the next card is drawn:
// encoding costs several times the drawing. Starts no card after the first
// that cannot be written, and then reports only failures; true when every
// card was written.
bool WriteCardPictures(const CMultiSheetDoc& design, int first, int last, const QString& output,
                       bool allCards, const PngExportOptions& options,
                       const std::function<void(const CardPictureResult&)>& report);
