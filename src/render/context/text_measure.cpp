#include "render/context/text_measure.h"

#include "model/document/card_document.h"
#include "render/context/context.h"

#include <QCoreApplication>

#include <map>
#include <memory>
#include <tuple>

namespace {

// Stored font records, every field compared as it is.
struct ExactFontLess {
    bool operator()(const LOGFONTW& left, const LOGFONTW& right) const {
        const auto fields = [](const LOGFONTW& font) {
            return std::tie(font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation,
                            font.lfWeight, font.lfItalic, font.lfUnderline, font.lfStrikeOut,
                            font.lfCharSet, font.lfOutPrecision, font.lfClipPrecision,
                            font.lfQuality, font.lfPitchAndFamily, font.lfFaceName);
        };
        return fields(left) < fields(right);
    }
};

using MeasuringContexts = std::map<LOGFONTW, std::unique_ptr<CContext>, ExactFontLess>;

// Fonts measured before the contexts start afresh.
constexpr std::size_t kMaxMeasuringFonts = 64;

MeasuringContexts& SharedContexts() {
    static MeasuringContexts contexts;
    return contexts;
}

// Texts are measured on the user-interface thread, as all drawing is. Making
// a context (an image, a painter and the font) costs many times a
// measurement, so each font keeps one context that has selected only that
// font and measures exactly as a context of its own would. The contexts go
// with the application object, whose fonts they hold.
CContext& MeasuringContext(const LOGFONTW& font) {
    [[maybe_unused]] static const bool releasedWithTheApplication = [] {
        qAddPostRoutine([] { SharedContexts().clear(); });
        return true;
    }();
    MeasuringContexts& contexts = SharedContexts();
    auto found = contexts.find(font);
    if (found == contexts.end()) {
        if (contexts.size() >= kMaxMeasuringFonts) {
            contexts.clear();
        }
        found = contexts.emplace(font, std::make_unique<CContext>(DesignTransform{})).first;
        found->second->SelectFont(font, 0);
    }
    return *found->second;
}

} // namespace

DesignPoint MeasureText(const COrvikDoc& card, int fontIndex, const QString& text) {
    return MeasureText(card.options.fonts.Get(fontIndex).font, text);
}

DesignPoint MeasureText(const LOGFONTW& font, const QString& text) {
    return MeasuringContext(font).GetTextExtent(text);
}
