/*
 * Implements a stateful drawing context on top of a QPainter. Selections and modes live in a State
 * record that SaveDC copies onto a stack and RestoreDC brings back. PrepareShapes sets the painter
 * from that state just before each shape, while RefreshBrush keeps a cached Qt brush current
 * whenever the brush or background settings change. Between BeginPath and EndPath, lines,
 * polylines, point lists and text append typed points to path_ instead of drawing, and the
 * path-drawing calls then render the path and clear it. When the target's engine is an
 * InkPaintEngine, pens, brushes, text and pictures take its ink routes.
 */
#include "base/graphics/device_context.h"

#include "base/graphics/dib_section.h"
#include "base/graphics/emf_player.h"
#include "base/graphics/enhanced_metafile.h"
#include "base/graphics/ink_paint_engine.h"
#include "base/graphics/placed_text.h"
#include "base/graphics/qt_colour.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// inks_ is found by asking the painter's engine for its type, so painter_ must already be begun on
// the target; it is declared before inks_, which makes that so. RefreshBrush then fills the cached
// Qt brush from the default state.
DeviceContext::DeviceContext(QPaintDevice& target)
    : painter_(&target), inks_(dynamic_cast<InkPaintEngine*>(painter_.paintEngine())),
      caps_(DeviceCapsOf(target)) {
    RefreshBrush();
}

DeviceContext::DeviceContext(DibSection& target) : DeviceContext(target.Image()) {}

// The state is copied rather than moved, so drawing goes on with the same selections after a save.
int DeviceContext::SaveDC() {
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

// Example: with three saves, level -1 means depth 3 and level -3 means depth 1. Restoring depth 2
// brings back the second saved state and drops saves 2 and 3, leaving depth 1. Level 0 is always
// refused.
bool DeviceContext::RestoreDC(int level) {
    const int depth = static_cast<int>(saved_.size());
    const int target = level < 0 ? depth + level + 1 : level;
    if (target < 1 || target > depth) {
        return false;
    }
    state_ = saved_[static_cast<std::size_t>(target - 1)];
    saved_.resize(static_cast<std::size_t>(target - 1));
    return true;
}

// The pen needs no refresh, because PrepareShapes reads it again for each shape.
void DeviceContext::SelectPen(const Pen& pen) {
    state_.pen = pen;
}

void DeviceContext::SelectBrush(const Brush& brush) {
    state_.brush = brush;
    RefreshBrush();
}

void DeviceContext::SelectFont(const DeviceFont& font) {
    state_.font = font;
}
void DeviceContext::SetTextColour(ScreenColour colour, std::optional<CmykColour> inks) {
    state_.textColour = colour;
    state_.textInks = inks;
}

QColor DeviceContext::TextQColor() const {
    // Ink text is used only when the target prints inks and inks were given; in every other case
    // the screen colour is used.
    return inks_ != nullptr && state_.textInks ? InkColour(*state_.textInks)
                                               : ToQColor(state_.textColour);
}

void DeviceContext::SetBackgroundColour(ScreenColour colour) {
    state_.backgroundColour = colour;
    RefreshBrush();
}

void DeviceContext::SetBackgroundMode(BackgroundMode mode) {
    state_.backgroundMode = mode;
    RefreshBrush();
}

void DeviceContext::SetDrawMode(DrawMode mode) {
    state_.drawMode = mode;
}
void DeviceContext::SetPolyFillMode(PolyFillMode mode) {
    state_.fillMode = mode;
}
void DeviceContext::SetBrushOrigin(QPoint origin) {
    state_.brushOrigin = origin;
}
void DeviceContext::SetTextAnchor(TextAnchor anchor) {
    state_.textAnchor = anchor;
}

// Hatches depend on the background settings, so the painter's brush is
// rebuilt whenever one of them changes rather than on every shape.
void DeviceContext::RefreshBrush() {
    // Ink targets ignore the background here, because PrepareShapes hands the background mode and
    // colour to the painter separately.
    state_.qtBrush = inks_ != nullptr
                         ? state_.brush.InkBrush()
                         : state_.brush.QtBrush(state_.backgroundMode == BackgroundMode::Opaque,
                                                state_.backgroundColour);
}

void DeviceContext::PrepareShapes(bool withBrush) {
    // Each shape resets antialiasing, composition, pen, brush and origin from the state, because
    // blits and text change the painter in between.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    // NotXorPen stores the inverse of source XOR destination, so drawing the same shape twice
    // gives back the pixels that were there before.
    painter_.setCompositionMode(state_.drawMode == DrawMode::NotXorPen
                                    ? QPainter::RasterOp_NotSourceXorDestination
                                    : QPainter::CompositionMode_SourceOver);
    painter_.setPen(inks_ != nullptr ? state_.pen.InkPen() : state_.pen.QtPen());
    // Lines and polylines pass false, so they never fill, even when the selected brush is solid.
    painter_.setBrush(withBrush ? state_.qtBrush : QBrush(Qt::NoBrush));
    painter_.setBrushOrigin(state_.brushOrigin);
    if (inks_ != nullptr) {
        // An ink engine's hatch is a pattern of its own; the background
        // under its lines is the engine's to paint.
        painter_.setBackgroundMode(
            state_.backgroundMode == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        painter_.setBackground(ToQColor(state_.backgroundColour));
    }
}

void DeviceContext::MoveTo(QPoint point) {
    state_.position = point;
    if (recording_) {
        // While recording, each MoveTo starts a new figure in the path.
        path_.push_back({point, kPathMoveTo});
    }
}

void DeviceContext::LineTo(QPoint point) {
    if (recording_) {
        // A LineTo straight after BeginPath has no figure start yet, so the current position
        // becomes one.
        if (path_.empty()) {
            path_.push_back({state_.position, kPathMoveTo});
        }
        path_.push_back({point, kPathLineTo});
    } else {
        PrepareShapes(false);
        painter_.drawLine(state_.position, point);
    }
    state_.position = point;
}

void DeviceContext::Polyline(std::span<const QPoint> points) {
    // Fewer than two points make no line, so nothing is recorded or drawn.
    if (points.size() < 2) {
        return;
    }
    if (recording_) {
        path_.push_back({points.front(), kPathMoveTo});
        for (std::size_t i = 1; i < points.size(); ++i) {
            path_.push_back({points[i], kPathLineTo});
        }
        return;
    }
    PrepareShapes(false);
    painter_.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void DeviceContext::Polygon(std::span<const QPoint> points) {
    if (points.size() < 2) {
        return;
    }
    PrepareShapes(true);
    // Alternate maps to Qt's odd-even rule and Winding to its winding rule.
    painter_.drawPolygon(points.data(), static_cast<int>(points.size()),
                         state_.fillMode == PolyFillMode::Winding ? Qt::WindingFill
                                                                  : Qt::OddEvenFill);
}

namespace {

// The box (l, t, r, b) covers the pixels l..r-1 and t..b-1. The outline runs
// through the centres of its outermost pixels, so a 1-pixel pen draws columns
// l and r-1 and rows t and b-1, and a wider pen is centred on those pixels.
// Without a pen the fill covers the whole box.
QRectF ShapeBox(int left, int top, int right, int bottom, bool withPen) {
    // Example: left 10 and right 4 give x 4 and width 6, so reversed corners are accepted. With a
    // pen, 4..10 shrinks to 4.5..9.5, which are the centres of columns 4 and 9.
    const QRectF pixels(std::min(left, right), std::min(top, bottom), std::abs(right - left),
                        std::abs(bottom - top));
    return withPen ? pixels.adjusted(0.5, 0.5, -0.5, -0.5) : pixels;
}

bool IsEmptyBox(int left, int top, int right, int bottom) {
    // A box with zero width or height draws nothing, not even its pen.
    return left == right || top == bottom;
}

} // namespace

void DeviceContext::Rectangle(int left, int top, int right, int bottom) {
    DrawBox(left, top, right, bottom, false);
}

void DeviceContext::Ellipse(int left, int top, int right, int bottom) {
    DrawBox(left, top, right, bottom, true);
}

void DeviceContext::DrawBox(int left, int top, int right, int bottom, bool ellipse) {
    if (IsEmptyBox(left, top, right, bottom)) {
        return;
    }
    PrepareShapes(true);
    // Read back from the painter after PrepareShapes has set it from the selected pen.
    const bool withPen = painter_.pen().style() != Qt::NoPen;
    const QRectF box = ShapeBox(left, top, right, bottom, withPen);
    // Example: the box 3, 3, 4, 8 with a pen becomes x 3.5 with width 0, so a vertical line from
    // (3.5, 3.5) to (3.5, 7.5) is drawn.
    if (withPen && (box.width() == 0.0 || box.height() == 0.0)) {
        // The painter leaves out the first pixel of an outline without area,
        // so a box one pixel wide or high is stroked as the line it is.
        painter_.drawLine(box.topLeft(), box.bottomRight());
    } else if (ellipse) {
        painter_.drawEllipse(box);
    } else {
        painter_.drawRect(box);
    }
}

void DeviceContext::TextOut(int x, int y, const QString& text) {
    PlaceText(x, y, text, {});
}

void DeviceContext::ExtTextOut(int x, int y, const QString& text, std::span<const int> advances) {
    PlaceText(x, y, text, advances);
}

void DeviceContext::ExtTextOutClipped(int x, int y, const QRect& clip, const QString& text) {
    painter_.save();
    painter_.setClipRect(clip, Qt::IntersectClip);
    PlaceText(x, y, text, {});
    painter_.restore();
}

void DeviceContext::PlaceText(int x, int y, const QString& text, std::span<const int> advances) {
    const DeviceFont& font = state_.font;
    int baseline = 0;
    // baseline is the baseline's y relative to the anchor: Top puts it ascent pixels below the
    // anchor and Bottom puts it descent pixels above it.
    switch (state_.textAnchor) {
    case TextAnchor::Top:
        baseline = font.Ascent();
        break;
    case TextAnchor::Baseline:
        baseline = 0;
        break;
    case TextAnchor::Bottom:
        baseline = -font.Descent();
        break;
    }
    // A surrogate pair is one character placed at its first unit and
    // advancing by both units' advances.
    // Offsets run in 64 bits and are held within a billion pixels, which
    // no device shows: a file's wild letter spacing must not overflow them.
    constexpr std::int64_t kFarthest = 1 << 30;
    std::vector<PlacedCharacter> characters;
    characters.reserve(static_cast<std::size_t>(text.size()));
    std::int64_t running = 0;
    int offset = 0;
    // offset holds each character's start, and running sums the advances of all its units.
    // Example: "A" with advance 7, then a surrogate pair with advances 3 and 4, places characters
    // at 0 and 7 and ends at 14.
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        characters.push_back({offset, i, units});
        for (const qsizetype end = i + units; i < end; ++i) {
            const auto index = static_cast<std::size_t>(i);
            running += index < advances.size() ? advances[index]
                                               : font.CharAbcWidths(text[i].unicode()).Advance();
        }
        offset = static_cast<int>(std::clamp(running, -kFarthest, kFarthest));
    }
    // Text turns about its anchor, counter-clockwise by the escapement.
    QTransform placement;
    placement.translate(x, y);
    // The angle is negative because y runs downwards, where a positive Qt rotation turns clockwise
    // on screen.
    placement.rotate(-font.EscapementDegrees());

    // While recording, glyph outlines are laid at each character's offset on the baseline, mapped
    // through the placement and appended to the path; nothing is drawn.
    if (recording_) {
        QPainterPath outline;
        for (const PlacedCharacter& character : characters) {
            outline.addText(QPointF(character.offset, baseline), font.Font(),
                            text.mid(character.start, character.units));
        }
        const TypedPath figures = FromPainterPath(placement.map(outline), true);
        path_.insert(path_.end(), figures.begin(), figures.end());
        return;
    }

    painter_.save();
    painter_.setTransform(placement);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    // With the Top anchor the baseline equals the ascent, so the filled cell starts at the
    // anchor's y and spans the whole clamped run width.
    if (state_.backgroundMode == BackgroundMode::Opaque) {
        painter_.fillRect(QRect(0, baseline - font.Ascent(), offset, font.CellHeight()),
                          ToQColor(state_.backgroundColour));
    }
    // The painter's save and restore around this keep the text colour and transform out of later
    // shapes.
    painter_.setPen(TextQColor());
    DrawPlacedText(painter_, font.Font(), font.RawFont(), text, characters, baseline, offset);
    painter_.restore();
}

AbcWidths DeviceContext::GetCharAbcWidths(char16_t character) const {
    return state_.font.CharAbcWidths(character);
}

QSize DeviceContext::GetTextExtent(const QString& text) const {
    return state_.font.TextExtent(text);
}

void DeviceContext::BeginPath() {
    // Any earlier path, drawn or not, is discarded.
    recording_ = true;
    path_.clear();
}

void DeviceContext::EndPath() {
    // Ending only stops recording, so the path stays readable through GetPath until it is drawn.
    recording_ = false;
}

void DeviceContext::PolyDraw(std::span<const TypedPoint> points) {
    if (recording_) {
        // The points are appended unchanged, so their types decide where figures start.
        path_.insert(path_.end(), points.begin(), points.end());
        return;
    }
    // Outside recording the points are drawn at once as an outline without fill.
    PrepareShapes(false);
    painter_.drawPath(ToPainterPath(TypedPath(points.begin(), points.end())));
}

void DeviceContext::StrokePath() {
    DrawPath(true, false);
}
void DeviceContext::FillPath() {
    DrawPath(false, true);
}
void DeviceContext::StrokeAndFillPath() {
    DrawPath(true, true);
}

void DeviceContext::DrawPath(bool stroke, bool fill) {
    // Nothing is drawn while still recording, so EndPath must come first; afterwards the path is
    // cleared, so it draws only once.
    if (recording_) {
        return;
    }
    QPainterPath shape = ToPainterPath(path_);
    shape.setFillRule(state_.fillMode == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    PrepareShapes(fill);
    if (!stroke) {
        // The pen is removed after PrepareShapes, because PrepareShapes always sets the selected
        // pen.
        painter_.setPen(Qt::NoPen);
    }
    painter_.drawPath(shape);
    path_.clear();
}

void DeviceContext::BitBlt(int x, int y, int width, int height, const DibSection& source,
                           int sourceX, int sourceY) {
    // Source-over, whatever the last shape's draw mode was, so the source's alpha shows what lies
    // beneath.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.drawImage(QPoint(x, y), source.ImageWithAlpha(),
                       QRect(sourceX, sourceY, width, height));
}

void DeviceContext::StretchBlt(int x, int y, int width, int height, const DibSection& source,
                               int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
    // Any zero extent or a null source draws nothing.
    if (width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0 || source.IsNull()) {
        return;
    }
    // The source rectangle is normalised; for example sourceX 20 with width -10 becomes 10..20.
    const QRect sourceRect(std::min(sourceX, sourceX + sourceWidth),
                           std::min(sourceY, sourceY + sourceHeight), std::abs(sourceWidth),
                           std::abs(sourceHeight));
    if (inks_ != nullptr) {
        // The target keeps the whole picture once and stretches it itself,
        // so that it is not resampled at this device's resolution.
        const bool mirrorX = (width < 0) != (sourceWidth < 0);
        const bool mirrorY = (height < 0) != (sourceHeight < 0);
        const QRectF target(mirrorX ? std::max(x, x + width) : std::min(x, x + width),
                            mirrorY ? std::max(y, y + height) : std::min(y, y + height),
                            mirrorX ? -std::abs(width) : std::abs(width),
                            mirrorY ? -std::abs(height) : std::abs(height));
        inks_->DrawPicture(source.ImageWithAlpha(), sourceRect, target,
                           painter_.combinedTransform());
        return;
    }
    const QSize targetSize(std::abs(width), std::abs(height));
    // Smooth filtering is used only when either side shrinks; enlargements use fast sampling.
    const bool reduces =
        targetSize.width() < sourceRect.width() || targetSize.height() < sourceRect.height();
    const QImage picture =
        source.ImageWithAlpha()
            .copy(sourceRect)
            .mirrored((width < 0) != (sourceWidth < 0), (height < 0) != (sourceHeight < 0))
            .scaled(targetSize, Qt::IgnoreAspectRatio,
                    reduces ? Qt::SmoothTransformation : Qt::FastTransformation);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The picture is drawn at the normalised top-left, because the mirroring is already in the
    // pixels.
    painter_.drawImage(QPoint(std::min(x, x + width), std::min(y, y + height)), picture);
}

bool DeviceContext::PlaceCmykJpeg(int x, int y, int width, int height, const QByteArray& jpeg,
                                  QSize pixels) {
    // Non-ink targets and zero extents return false, so the caller draws the decoded picture
    // instead.
    if (inks_ == nullptr || width == 0 || height == 0) {
        return false;
    }
    // The extents go to the ink engine as given, negative ones included.
    inks_->DrawCmykJpeg(jpeg, pixels, QRectF(x, y, width, height), painter_.combinedTransform());
    return true;
}

bool DeviceContext::PlayEnhMetaFile(const EnhancedMetafile& metafile, const QRectF& target,
                                    const QTransform& world) {
    painter_.save();
    // The world transform is combined with the current one, and the save and restore keep it and
    // the composition mode out of later drawing.
    painter_.setTransform(world, true);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const bool played = PlayEnhancedMetafile(painter_, metafile.Bytes(), target, supersampling_);
    painter_.restore();
    return played;
}
