/*
 * Measures a text by selecting one of the card's fonts in a fresh context built on a default
 * design transform.
 */
#include "render/text_measure.h"

#include "document/card_document.h"
#include "render/context.h"

DesignPoint MeasureText(const COrvikDoc& card, int fontIndex, const QString& text) {
    CContext context{DesignTransform{}};
    context.SelectFont(card.options.fonts.Get(fontIndex).font, 0);
    return context.GetTextExtent(text);
}
