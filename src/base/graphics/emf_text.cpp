// The player's text records: characters placed at their advances, aligned
// to the reference point and drawn upright at the mapping's scale.
#include "base/graphics/emf_playback.h"

#include "base/graphics/device_font.h"
#include "base/graphics/qt_colour.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>

namespace emf {

namespace {

// Text alignment and output options.
constexpr std::uint32_t kAlignUpdatePosition = 1;
constexpr std::uint32_t kAlignHorizontalMask = 6;
constexpr std::uint32_t kAlignRight = 2;
constexpr std::uint32_t kAlignCentre = 6;
constexpr std::uint32_t kAlignVerticalMask = 24;
constexpr std::uint32_t kAlignBottom = 8;
constexpr std::uint32_t kAlignBaseline = 24;
constexpr std::uint32_t kTextOpaque = 2;
constexpr std::uint32_t kTextClipped = 4;
constexpr std::uint32_t kTextPairedAdvances = 0x2000;

// The painter keeps glyphs up to this many pixels in its glyph cache and
// draws larger ones from their outlines, but it neither counts a font's
// stretch nor copes with turned glyphs far beyond that size: such glyphs
// break it, so the player draws every large glyph from its outline itself.
constexpr double kLargestCachedGlyph = 64;

// The placement's largest scale along any direction is at most the root of
// the sum of its squared linear terms; the area (the determinant) would miss
// a glyph squeezed on one axis and stretched far on the other.
bool GlyphsBeyondGlyphCache(const QFont& font, const QTransform& placement) {
    const double stretch = std::max(1.0, font.stretch() / 100.0);
    const double largestScale =
        std::sqrt(placement.m11() * placement.m11() + placement.m12() * placement.m12() +
                  placement.m21() * placement.m21() + placement.m22() * placement.m22());
    return font.pixelSize() * stretch * largestScale >= kLargestCachedGlyph;
}

} // namespace

bool Player::PlayTextRecord(std::uint32_t type, const RecordReader& record) {
    if (type != kExtTextOutW) {
        return false;
    }
    TextOut(record);
    return true;
}

void Player::TextOut(const RecordReader& record) {
    const std::size_t text = 36;
    QPointF reference(record.I32(text), record.I32(text + 4));
    const std::uint32_t count = record.U32(text + 8);
    const std::uint32_t stringOffset = record.U32(text + 12);
    const std::uint32_t options = record.U32(text + 16);
    const QRectF box = RectAt(record, text + 20);
    const std::uint32_t advancesOffset = record.U32(text + 36);
    if (count > record.Size() / 2 || !record.Has(stringOffset, std::size_t{count} * 2)) {
        return;
    }
    QString characters;
    characters.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        characters.append(QChar(record.Read<std::uint16_t>(stringOffset + i * 2)));
    }
    const std::size_t stride = (options & kTextPairedAdvances) != 0 ? 8 : 4;
    std::vector<double> advances;
    if (advancesOffset != 0 && count <= record.Size() / stride &&
        record.Has(advancesOffset, count * stride)) {
        for (std::uint32_t i = 0; i < count; ++i) {
            advances.push_back(record.I32(advancesOffset + i * stride));
        }
    }

    if ((state_.textAlign & kAlignUpdatePosition) != 0) {
        reference = state_.position;
    }
    const QTransform transform = CurrentTransform();
    if ((options & kTextOpaque) != 0 && !box.isEmpty()) {
        painter_.setTransform(transform);
        painter_.fillRect(box, ToQColor(state_.backgroundColour));
    }

    // Text stays upright whichever way the mapping turns the axes: draw
    // in device space at the mapped reference point with the mapping's scale.
    const QPointF origin = transform.map(reference);
    const double scaleX = std::hypot(transform.m11(), transform.m12());
    const double scaleY = std::hypot(transform.m21(), transform.m22());
    const DeviceFont deviceFont(state_.font.description);
    QFont font = deviceFont.Font();
    const QFontMetricsF metrics(font);
    double width = 0;
    std::vector<double> offsets;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        offsets.push_back(width);
        const auto index = static_cast<std::size_t>(i);
        width +=
            index < advances.size() ? advances[index] : metrics.horizontalAdvance(characters.at(i));
    }
    double left = 0;
    switch (state_.textAlign & kAlignHorizontalMask) {
    case kAlignRight:
        left = -width;
        break;
    case kAlignCentre:
        left = -width / 2;
        break;
    default:
        break;
    }
    double baseline = metrics.ascent();
    switch (state_.textAlign & kAlignVerticalMask) {
    case kAlignBaseline:
        baseline = 0;
        break;
    case kAlignBottom:
        baseline = -metrics.descent();
        break;
    default:
        break;
    }
    if ((state_.textAlign & kAlignUpdatePosition) != 0) {
        state_.position = reference + QPointF(width, 0);
    }

    QTransform placement;
    placement.translate(origin.x(), origin.y());
    placement.rotate(state_.font.description.lfEscapement / -10.0);
    placement.scale(scaleX, scaleY);
    painter_.setTransform(placement);
    painter_.save();
    if ((options & kTextClipped) != 0 && !box.isEmpty()) {
        painter_.setTransform(transform);
        painter_.setClipRect(box, Qt::IntersectClip);
        painter_.setTransform(placement);
    }
    if (state_.backgroundMode == kBackgroundOpaque && (options & kTextOpaque) == 0) {
        painter_.fillRect(QRectF(left, baseline - metrics.ascent(), width, metrics.height()),
                          ToQColor(state_.backgroundColour));
    }
    painter_.setFont(font);
    painter_.setPen(ToQColor(state_.textColour));
    const bool outlines = GlyphsBeyondGlyphCache(font, placement);
    if (outlines) {
        painter_.setRenderHint(QPainter::Antialiasing,
                               painter_.testRenderHint(QPainter::TextAntialiasing) &&
                                   font.styleStrategy() != QFont::NoAntialias);
    }
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const QPointF at(left + offsets[static_cast<std::size_t>(i)], baseline);
        if (outlines) {
            QPainterPath glyph;
            glyph.addText(at, font, QString(characters.at(i)));
            painter_.fillPath(glyph, ToQColor(state_.textColour));
        } else {
            painter_.drawText(at, QString(characters.at(i)));
        }
    }
    painter_.restore();
}

} // namespace emf
