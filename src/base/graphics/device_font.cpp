#include "base/graphics/device_font.h"

#include "base/graphics/memory_font.h"

#include <QChar>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <type_traits>

namespace {

constexpr int kDefaultCellHeight = 16;
constexpr int kReferencePixelSize = 1000;

// The letters and weights of the average character width: lowercase Latin
// text, in which the space is the most frequent character.
struct LetterWeight {
    char16_t letter;
    int weight;
};
constexpr LetterWeight kAverageLetters[] = {
    {u'a', 64}, {u'b', 14}, {u'c', 27}, {u'd', 35}, {u'e', 100}, {u'f', 20},  {u'g', 14},
    {u'h', 42}, {u'i', 63}, {u'j', 3},  {u'k', 6},  {u'l', 35},  {u'm', 20},  {u'n', 56},
    {u'o', 56}, {u'p', 17}, {u'q', 4},  {u'r', 49}, {u's', 56},  {u't', 71},  {u'u', 31},
    {u'v', 10}, {u'w', 18}, {u'x', 3},  {u'y', 18}, {u'z', 2},   {u' ', 166},
};
constexpr double kAverageWeightTotal = 1000.0;

QFont BaseFont(const LOGFONTW& description) {
    QFont font(FaceNameOf(description));
    font.setStyleStrategy(description.lfQuality == 3 ? QFont::NoAntialias : QFont::PreferAntialias);
    font.setKerning(false);
    font.setItalic(description.lfItalic != 0);
    font.setUnderline(description.lfUnderline != 0);
    font.setStrikeOut(description.lfStrikeOut != 0);
    if (description.lfWeight > 0) {
        font.setWeight(static_cast<QFont::Weight>(std::clamp(description.lfWeight, 1, 1000)));
    }
    return font;
}

// A positive height asks for the whole cell (ascent + descent), a negative
// one for the character height (the em size).
// Heights come scaled from files and zooms, so they may reach the ends of
// int: the arithmetic is done in double and the result kept within int.
int EmPixelSize(const QFont& base, int height) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    if (height < 0) {
        return height == std::numeric_limits<int>::min() ? kLargest : std::max(1, -height);
    }
    const int cell = height == 0 ? kDefaultCellHeight : height;
    QFont reference(base);
    reference.setPixelSize(kReferencePixelSize);
    const QFontMetricsF metrics(reference);
    const double referenceCell = metrics.ascent() + metrics.descent();
    if (referenceCell <= 0.0) {
        return cell;
    }
    const double pixels = std::round(static_cast<double>(cell) * kReferencePixelSize / referenceCell);
    return static_cast<int>(std::clamp(pixels, 1.0, static_cast<double>(kLargest)));
}

// The weighted average advance, in pixels, of the lowercase Latin letters
// and the space in the font's own glyphs. A face without all of them (a
// symbol or a purely ideographic font) falls back to the average width its
// file declares. Face files often declare an average over every glyph, which
// for a Chinese face is nearly the full em; the letter average is half the
// em or less there, and it is what stored font widths are measured against.
double AverageWidth(const QFont& font) {
    const QRawFont raw = QRawFont::fromFont(font);
    if (raw.isValid()) {
        QString letters;
        for (const LetterWeight& entry : kAverageLetters) {
            letters += QChar(entry.letter);
        }
        const QList<quint32> glyphs = raw.glyphIndexesForString(letters);
        if (glyphs.size() == letters.size() && !glyphs.contains(0u)) {
            const QList<QPointF> advances =
                raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
            double weighted = 0.0;
            for (qsizetype i = 0; i < letters.size(); ++i) {
                weighted += kAverageLetters[i].weight * advances[i].x();
            }
            return weighted / kAverageWeightTotal;
        }
    }
    return QFontMetricsF(font).averageCharWidth();
}

QFont MakeFont(const LOGFONTW& description) {
    QFont font = BaseFont(description);
    font.setPixelSize(EmPixelSize(font, description.lfHeight));
    // A stored width stretches the face so that its average width becomes
    // the stored one.
    if (description.lfWidth > 0) {
        const double natural = AverageWidth(font);
        if (natural > 0.0) {
            const double stretch = std::clamp(description.lfWidth * 100.0 / natural, 1.0, 4000.0);
            font.setStretch(static_cast<int>(std::lround(stretch)));
        }
    }
    return font;
}

} // namespace

DeviceFont::DeviceFont(const LOGFONTW& description, QFont font)
    : description_(description), font_(std::move(font)), metrics_(font_) {}

DeviceFont::DeviceFont(const LOGFONTW& description) : DeviceFont(Shared(description)) {}

namespace {

// The fonts made in this thread under the current set of fonts, by the
// description's exact bytes.
std::map<QByteArray, DeviceFont>& MadeFonts() {
    thread_local std::map<QByteArray, DeviceFont> made;
    return made;
}

} // namespace

const DeviceFont& DeviceFont::Shared(const LOGFONTW& description) {
    static_assert(std::has_unique_object_representations_v<LOGFONTW>,
                  "the description's bytes are its key");
    // Fonts hold font engines, which must go with the application rather
    // than after it.
    [[maybe_unused]] static const bool clearedWithApplication = [] {
        qAddPostRoutine([] { MadeFonts().clear(); });
        return true;
    }();
    // A few hundred descriptions at most, since zooming makes new heights.
    constexpr std::size_t kMostKept = 512;
    std::map<QByteArray, DeviceFont>& made = MadeFonts();
    thread_local int madeUnder = -1;
    if (madeUnder != FontSetGeneration() || made.size() >= kMostKept) {
        made.clear();
        madeUnder = FontSetGeneration();
    }
    const QByteArray key(reinterpret_cast<const char*>(&description), sizeof description);
    auto found = made.find(key);
    if (found == made.end()) {
        found = made.emplace(key, DeviceFont(description, MakeFont(description))).first;
    }
    return found->second;
}

AbcWidths DeviceFont::CharAbcWidths(char16_t character) const {
    Measured& measured = taken_->characters[character];
    if (!measured.abc) {
        const QChar unit(character);
        AbcWidths widths;
        widths.a = metrics_.leftBearing(unit);
        widths.c = metrics_.rightBearing(unit);
        widths.b = metrics_.horizontalAdvance(unit) - widths.a - widths.c;
        measured.abc = widths;
    }
    return *measured.abc;
}

const QRawFont& DeviceFont::RawFont() const {
    if (!taken_->raw) {
        taken_->raw = QRawFont::fromFont(font_);
    }
    return *taken_->raw;
}

int DeviceFont::Advance(char16_t character) const {
    Measured& measured = taken_->characters[character];
    if (!measured.advance) {
        measured.advance = metrics_.horizontalAdvance(QChar(character));
    }
    return *measured.advance;
}

QSize DeviceFont::TextExtent(const QString& text) const {
    int width = 0;
    for (const QChar unit : text) {
        width += Advance(unit.unicode());
    }
    return QSize(width, CellHeight());
}

int DeviceFont::AverageCharWidth() const {
    if (!taken_->averageWidth) {
        taken_->averageWidth = static_cast<int>(std::lround(AverageWidth(font_)));
    }
    return *taken_->averageWidth;
}
int DeviceFont::Ascent() const {
    return metrics_.ascent();
}
int DeviceFont::Descent() const {
    return metrics_.descent();
}
int DeviceFont::CellHeight() const {
    return metrics_.ascent() + metrics_.descent();
}
