#include "render/context/text_measure.h"

#include "document/card_document.h"
#include "render/context/context.h"

DesignPoint MeasureText(const COrvikDoc& card, int fontIndex, const QString& text) {
    return MeasureText(card.options.fonts.Get(fontIndex).font, text);
}

DesignPoint MeasureText(const LOGFONTW& font, const QString& text) {
    CContext context{DesignTransform{}};
    context.SelectFont(font, 0);
    return context.GetTextExtent(text);
}
