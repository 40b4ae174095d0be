/*
 * Turns QPainter calls into PDF content-stream operators. updateState keeps the pen, brush,
 * background, transform and clip. Each draw call maps its shape through the transform into one
 * device-space path, and PaintPath chooses fill, stroke or both. Text is laid out again and
 * written as hex glyph codes in TJ arrays. Pictures are registered with the shared resources and
 * placed by name. While content_ is null every drawing call writes nothing. begin opens a save
 * level that end closes, and the clip's own level nests inside it.
 */
#include "render/pdf/pdf_paint_engine.h"

#include "render/pdf/ink_conversion.h"
#include "render/pdf/pdf_module_mask.h"
#include "render/pdf/pdf_resources.h"

#include <QGlyphRun>
#include <QImage>
#include <QPaintDevice>
#include <QPixmap>
#include <QRawFont>
#include <QTextItem>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

// The thinnest line written, in points: hairlines of the screen stay
// visible on a press.
constexpr double kThinnestLinePoints = 0.25;
// Also the resolution assumed when begin gets no device.
constexpr double kPointsPerInch = 72.0;
// Glyph widths and TJ moves are in thousandths of the font size.
constexpr double kGlyphUnits = 1000.0;
// Glyphs stay within this many device pixels (0.03 mm) of their places.
constexpr double kGlyphDriftPixels = 1.5;

// PDF line-cap codes: 1 round, 2 projecting square, and 0 butt for flat or any other style.
int CapOf(Qt::PenCapStyle cap) {
    switch (cap) {
    case Qt::RoundCap:
        return 1;
    case Qt::SquareCap:
        return 2;
    default:
        return 0;
    }
}

// PDF line-join codes: 1 round, 2 bevel, and 0 miter for the miter styles and anything else.
int JoinOf(Qt::PenJoinStyle join) {
    switch (join) {
    case Qt::RoundJoin:
        return 1;
    case Qt::BevelJoin:
        return 2;
    default:
        return 0;
    }
}

// Relies on Qt's enum order, in which HorPattern through DiagCrossPattern are consecutive; dense
// patterns and gradients are not hatches.
bool IsHatch(Qt::BrushStyle style) {
    return style >= Qt::HorPattern && style <= Qt::DiagCrossPattern;
}

} // namespace

PdfPaintEngine::PdfPaintEngine(PdfResources& resources)
    : QPaintEngine(QPaintEngine::AllFeatures), resources_(resources) {}

bool PdfPaintEngine::begin(QPaintDevice* device) {
    // For a PdfPaintDevice this is 1270, the same device pixels the paths are drawn in.
    dpi_ = device != nullptr ? device->logicalDpiX() : kPointsPerInch;
    pen_ = QPen();
    brush_ = QBrush();
    backgroundMode_ = Qt::TransparentMode;
    background_ = QColor();
    transform_ = QTransform();
    clipEnabled_ = false;
    clip_ = QPainterPath();
    clipOpen_ = false;
    // The outer save level that end restores, so state set while painting stops at end.
    if (content_ != nullptr) {
        content_->Save();
    }
    setActive(true);
    return true;
}

bool PdfPaintEngine::end() {
    if (content_ != nullptr) {
        // The clip's level lies inside the outer one, so it is restored first.
        if (clipOpen_) {
            content_->Restore();
        }
        content_->Restore();
    }
    clipOpen_ = false;
    setActive(false);
    return true;
}

void PdfPaintEngine::updateState(const QPaintEngineState& changes) {
    // Only the parts marked dirty are copied. The transform is taken before the clip, so a clip
    // arriving in the same update is mapped through the new transform.
    const QPaintEngine::DirtyFlags flags = changes.state();
    if (flags & DirtyTransform) {
        transform_ = changes.transform();
    }
    if (flags & DirtyPen) {
        pen_ = changes.pen();
    }
    if (flags & DirtyBrush) {
        brush_ = changes.brush();
    }
    if (flags & DirtyBackgroundMode) {
        backgroundMode_ = changes.backgroundMode();
    }
    if (flags & DirtyBackground) {
        background_ = changes.backgroundBrush().color();
    }
    bool clipChanged = false;
    if (flags & (DirtyClipPath | DirtyClipRegion)) {
        QPainterPath incoming;
        if (flags & DirtyClipPath) {
            // Clip paths arrive in the painter's coordinates; once mapped, the clip and every
            // drawn path share device space.
            incoming = transform_.map(changes.clipPath());
        } else {
            incoming.addRegion(changes.clipRegion());
            incoming = transform_.map(incoming);
        }
        switch (changes.clipOperation()) {
        case Qt::NoClip:
            clipEnabled_ = false;
            clip_ = QPainterPath();
            break;
        case Qt::ReplaceClip:
            clipEnabled_ = true;
            clip_ = incoming;
            break;
        case Qt::IntersectClip:
            // With no clip on, intersecting starts from the incoming path rather than from an
            // empty one, which would hide everything.
            clip_ = clipEnabled_ ? clip_.intersected(incoming) : incoming;
            clipEnabled_ = true;
            break;
        }
        clipChanged = true;
    }
    if (flags & DirtyClipEnabled) {
        // An empty clip path counts as no clip, not as clipping everything away.
        clipEnabled_ = changes.isClipEnabled() && !clip_.isEmpty();
        clipChanged = true;
    }
    if (clipChanged) {
        ApplyClip();
    }
}

void PdfPaintEngine::ApplyClip() {
    if (content_ == nullptr) {
        return;
    }
    // A PDF clip can only shrink, so the old clip is dropped by restoring the level saved before
    // it, and the new clip is set inside a fresh save.
    if (clipOpen_) {
        content_->Restore();
        clipOpen_ = false;
    }
    if (!clipEnabled_) {
        return;
    }
    content_->Save();
    content_->AppendPath(clip_);
    // The path becomes the clip and is ended unpainted; W* applies the even-odd rule, as for an
    // OddEvenFill path.
    content_->AppendOperator(clip_.fillRule() == Qt::OddEvenFill ? "W* n" : "W n");
    clipOpen_ = true;
}

void PdfPaintEngine::PaintPath(const QPainterPath& path, bool fill) {
    if (content_ == nullptr || path.isEmpty()) {
        return;
    }
    // A pen whose brush is NoBrush marks nothing, so it counts as no stroke.
    const bool stroke = pen_.style() != Qt::NoPen && pen_.brush().style() != Qt::NoBrush;
    const bool filled = fill && brush_.style() != Qt::NoBrush;
    if (!stroke && !filled) {
        return;
    }
    // A solid fill without a stroke that ModuleMaskOf reads as a square grid of modules is written
    // as one one-bit mask image in the fill inks, instead of many rectangles.
    if (filled && !stroke && brush_.style() == Qt::SolidPattern) {
        if (const std::optional<ModuleMask> mask = ModuleMaskOf(path)) {
            content_->SetFill(InksOf(brush_.color()));
            // The path is already in device space, so the mask is placed with no further
            // transform.
            PlaceImage(resources_.Mask(*mask), mask->bounds, QTransform());
            return;
        }
    }
    const bool evenOdd = path.fillRule() == Qt::OddEvenFill;
    if (filled) {
        if (IsHatch(brush_.style())) {
            // In opaque mode the shape is first filled with the background colour, and the hatch
            // is then painted over it in the brush colour.
            if (backgroundMode_ == Qt::OpaqueMode) {
                content_->SetFill(InksOf(background_));
                content_->AppendPath(path);
                content_->AppendOperator(evenOdd ? "f*" : "f");
            }
            content_->SetFillPattern(resources_.Hatch(brush_.style()), InksOf(brush_.color()));
        } else {
            content_->SetFill(InksOf(brush_.color()));
        }
    }
    if (stroke) {
        content_->SetStroke(InksOf(pen_.color()));
        double width = pen_.widthF();
        if (!pen_.isCosmetic()) {
            // A non-cosmetic pen scales with the transform's area factor: a width of 1 under a
            // uniform scale of 2 gives determinant 4, square root 2, width 2.
            width *= std::sqrt(std::abs(transform_.determinant()));
        }
        // 0.25 pt in device pixels: at 1270 dpi, 0.25 × 1270 / 72 ≈ 4.41 pixels, about 0.088 mm.
        const double thinnest = kThinnestLinePoints * dpi_ / kPointsPerInch;
        width = std::max(width, thinnest);
        content_->SetLineWidth(width);
        content_->SetLineCap(CapOf(pen_.capStyle()));
        content_->SetLineJoin(JoinOf(pen_.joinStyle()));
        std::vector<double> dash;
        // Qt's dash lengths are in pen widths, so each is multiplied by the final width, after the
        // thinnest-line floor. An empty array means solid.
        if (pen_.style() != Qt::SolidLine) {
            for (const qreal length : pen_.dashPattern()) {
                dash.push_back(length * width);
            }
        }
        content_->SetDash(dash);
    }
    content_->AppendPath(path);
    // B fills and then strokes in one operator; the * forms use even-odd.
    if (stroke && filled) {
        content_->AppendOperator(evenOdd ? "B*" : "B");
    } else if (filled) {
        content_->AppendOperator(evenOdd ? "f*" : "f");
    } else {
        content_->AppendOperator("S");
    }
}

void PdfPaintEngine::drawPath(const QPainterPath& path) {
    PaintPath(transform_.map(path), true);
}

void PdfPaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
    // Fewer than two points make no path.
    if (count < 2) {
        return;
    }
    QPainterPath path(points[0]);
    for (int i = 1; i < count; ++i) {
        path.lineTo(points[i]);
    }
    // Polyline mode stays open and is only stroked.
    if (mode != PolylineMode) {
        path.closeSubpath();
    }
    path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    PaintPath(transform_.map(path), mode != PolylineMode);
}

void PdfPaintEngine::drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) {
    // The integer overloads convert to floating point and forward; std::max keeps a negative count
    // from forming a reversed range.
    std::vector<QPointF> exact(points, points + std::max(0, count));
    drawPolygon(exact.data(), count, mode);
}

void PdfPaintEngine::drawLines(const QLineF* lines, int count) {
    QPainterPath path;
    for (int i = 0; i < count; ++i) {
        // Each line is its own subpath, stroked only.
        path.moveTo(lines[i].p1());
        path.lineTo(lines[i].p2());
    }
    PaintPath(transform_.map(path), false);
}

void PdfPaintEngine::drawLines(const QLine* lines, int count) {
    std::vector<QLineF> exact(lines, lines + std::max(0, count));
    drawLines(exact.data(), count);
}

void PdfPaintEngine::drawRects(const QRectF* rects, int count) {
    QPainterPath path;
    for (int i = 0; i < count; ++i) {
        path.addRect(rects[i]);
    }
    PaintPath(transform_.map(path), true);
}

void PdfPaintEngine::drawRects(const QRect* rects, int count) {
    std::vector<QRectF> exact(rects, rects + std::max(0, count));
    drawRects(exact.data(), count);
}

void PdfPaintEngine::drawEllipse(const QRectF& rect) {
    QPainterPath path;
    path.addEllipse(rect);
    PaintPath(transform_.map(path), true);
}

void PdfPaintEngine::drawEllipse(const QRect& rect) {
    drawEllipse(QRectF(rect));
}

void PdfPaintEngine::drawPoints(const QPointF* points, int count) {
    QPainterPath path;
    for (int i = 0; i < count; ++i) {
        path.moveTo(points[i]);
        // Each point becomes a zero-length subpath that only the stroke, through its cap, can
        // mark.
        path.lineTo(points[i]);
    }
    PaintPath(transform_.map(path), false);
}

void PdfPaintEngine::drawPoints(const QPoint* points, int count) {
    std::vector<QPointF> exact(points, points + std::max(0, count));
    drawPoints(exact.data(), count);
}

void PdfPaintEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) {
    // Converted to an image, so pixmaps follow the same path as drawImage.
    DrawPicture(pixmap.toImage(), source, target, transform_);
}

void PdfPaintEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                               Qt::ImageConversionFlags) {
    DrawPicture(image, source, target, transform_);
}

void PdfPaintEngine::drawTextItem(const QPointF& position, const QTextItem& item) {
    // Laid out again to learn the faces that really hold the glyphs,
    // fallback faces included, so that each glyph is written once.
    QTextLayout layout(item.text(), item.font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) {
        return;
    }
    // The layout's line starts at its top while position is the baseline, so the text is raised by
    // the ascent before the painter's transform.
    const QTransform placed =
        QTransform::fromTranslate(position.x(), position.y() - line.ascent()) * transform_;
    DrawLayout(layout, placed, pen_.color());
}

void PdfPaintEngine::DrawLayout(const QTextLayout& layout, const QTransform& transform,
                                const QColor& colour) {
    for (const QGlyphRun& run : RunsInLineOrder(layout)) {
        DrawGlyphRun(run, transform, colour);
    }
}

QList<QGlyphRun> PdfPaintEngine::RunsInLineOrder(const QTextLayout& layout) {
    // Runs are ordered by first glyph x, then y, font family, style and size. Equal keys fall back
    // to the run's index, so the order is fully determined.
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Each run's key is taken once; comparing would take it again each time.
    using RunKey = std::tuple<double, double, QString, QString, double, qsizetype>;
    std::vector<RunKey> keys;
    keys.reserve(static_cast<std::size_t>(runs.size()));
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const QGlyphRun& run = runs[i];
        const QList<QPointF> positions = run.positions();
        const QPointF first = positions.isEmpty() ? QPointF() : positions.front();
        keys.emplace_back(first.x(), first.y(), run.rawFont().familyName(),
                          run.rawFont().styleName(), run.rawFont().pixelSize(), i);
    }
    std::sort(keys.begin(), keys.end());
    QList<QGlyphRun> ordered;
    ordered.reserve(runs.size());
    for (const RunKey& key : keys) {
        ordered.append(runs[std::get<5>(key)]);
    }
    return ordered;
}

void PdfPaintEngine::DrawGlyphRun(const QGlyphRun& run, const QTransform& transform,
                                  const QColor& colour) {
    if (content_ == nullptr) {
        return;
    }
    const QRawFont raw = run.rawFont();
    const double size = raw.pixelSize();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    // The shorter of the two lists sets the count, so neither is read past its end.
    const qsizetype count = std::min(indexes.size(), positions.size());
    if (count == 0 || size <= 0.0) {
        return;
    }
    std::vector<const PdfGlyph*> glyphs;
    std::vector<QPointF> places;
    for (qsizetype i = 0; i < count; ++i) {
        // Glyphs the resources cannot supply are dropped together with their positions, keeping
        // the two lists aligned.
        if (const PdfGlyph* glyph = resources_.Glyph(raw, indexes[i])) {
            glyphs.push_back(glyph);
            places.push_back(positions[i]);
        }
    }
    content_->SetFill(InksOf(colour));
    content_->AppendOperator("BT");
    static constexpr char kHex[] = "0123456789abcdef";
    // Thousandths of the size into device pixels: at 100 px, a 500-unit width is 50 px.
    const double scale = size / kGlyphUnits;
    for (std::size_t first = 0; first < glyphs.size();) {
        // A group shares one font and one baseline.
        std::size_t end = first + 1;
        while (end < glyphs.size() && glyphs[end]->font == glyphs[first]->font &&
               places[end].y() == places[first].y()) {
            ++end;
        }
        // The group's mean spacing goes into Tc, so that only the glyphs
        // that stray from it need a move of their own.
        double spacing = 0.0;
        if (end - first > 1) {
            double natural = 0.0;
            for (std::size_t i = first; i + 1 < end; ++i) {
                natural += glyphs[i]->width * scale;
            }
            // Mean spacing is the span of positions, minus the natural widths of all but the last
            // glyph, divided by the gaps, rounded to hundredths: three 10 px glyphs at x 0, 11 and
            // 22 give (22 − 20) / 2 = 1.
            spacing = std::round((places[end - 1].x() - places[first].x() - natural) /
                                 static_cast<double>(end - first - 1) * 100.0) /
                      100.0;
        }
        content_->SetFont(glyphs[first]->font, size);
        content_->SetCharSpacing(spacing);
        // Text space runs upwards; the device runs downwards.
        content_->AppendMatrix(QTransform::fromScale(1, -1) *
                               QTransform::fromTranslate(places[first].x(), places[first].y()) *
                               transform);
        content_->AppendOperator("Tm");
        QByteArray shown = "[<";
        // Tracks where the viewer will put the next glyph: natural width plus Tc after each one,
        // and less the amount of each TJ move.
        double pen = places[first].x();
        for (std::size_t i = first; i < end; ++i) {
            const double drift = pen - places[i].x();
            // A positive TJ number moves left by number × scale: at scale 0.1, a drift of 3 px
            // writes 30 and brings the pen back 3 px.
            if (std::abs(drift) > kGlyphDriftPixels) {
                // Moves back by thousandths of the size.
                const long move = std::lround(drift / scale);
                shown += '>' + QByteArray::number(static_cast<qlonglong>(move)) + '<';
                pen -= move * scale;
            }
            // Two hex digits per code, or four for wide fonts, high nibble first (shifts 4, 0 or
            // 12, 8, 4, 0).
            for (int shift = glyphs[i]->wide ? 12 : 4; shift >= 0; shift -= 4) {
                shown += kHex[(glyphs[i]->code >> shift) & 0xF];
            }
            pen += glyphs[i]->width * scale + spacing;
        }
        shown += ">]TJ\n";
        content_->AppendRaw(shown);
        first = end;
    }
    content_->AppendOperator("ET");
}

void PdfPaintEngine::PlaceImage(const QByteArray& name, const QRectF& target,
                                const QTransform& transform) {
    // The image's unit square, its first row at the top, onto the target.
    const QTransform square(target.width(), 0, 0, -target.height(), target.x(),
                            target.y() + target.height());
    content_->Save();
    // The unit square is mapped onto the target before the given transform, so the target is in
    // the coordinates that transform maps from.
    content_->AppendMatrix(square * transform);
    content_->AppendOperator("cm");
    content_->AppendRaw("/" + name + " Do\n");
    content_->Restore();
}

void PdfPaintEngine::DrawCmykJpeg(const QByteArray& jpeg, QSize pixels, const QRectF& target,
                                  const QTransform& transform) {
    if (content_ == nullptr || jpeg.isEmpty() || pixels.isEmpty()) {
        return;
    }
    PlaceImage(resources_.CmykJpeg(jpeg, pixels), target, transform);
}

void PdfPaintEngine::DrawPicture(const QImage& picture, const QRectF& source, const QRectF& target,
                                 const QTransform& transform) {
    if (content_ == nullptr || picture.isNull() || target.width() == 0.0 ||
        target.height() == 0.0) {
        return;
    }
    const QRect whole = picture.rect();
    // The source is widened to whole pixels and clipped to the picture; a source wholly outside it
    // draws nothing.
    const QRect part = source.toAlignedRect().intersected(whole);
    if (part.isEmpty()) {
        return;
    }
    // A copy is made only when just part of the picture is shown.
    const QImage shown = part == whole ? picture : picture.copy(part);
    // With a backdrop set, a picture with alpha is flattened into opaque inks over it; otherwise
    // the picture goes to the resources as it is.
    const QByteArray name = backdrop_ && shown.hasAlphaChannel()
                                ? Flattened(shown, target, transform)
                                : resources_.Picture(shown);
    PlaceImage(name, target, transform);
}

QByteArray PdfPaintEngine::Flattened(const QImage& picture, const QRectF& target,
                                     const QTransform& transform) {
    // Picture pixels onto the target, as PlaceImage places the picture.
    const QTransform pictureToPage =
        QTransform(target.width() / picture.width(), 0, 0, target.height() / picture.height(),
                   target.x(), target.y()) *
        transform;
    // Given the page-to-picture mapping and the picture size, backdrop_ returns four ink bytes per
    // picture pixel, and the loop below overwrites them in place.
    std::vector<std::uint8_t> inks = backdrop_(pictureToPage.inverted(), picture.size());
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const std::vector<std::uint8_t> own =
        PictureInks(argb.convertToFormat(QImage::Format_RGB888));
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int alpha = qAlpha(row[x]);
            const std::size_t at = (static_cast<std::size_t>(y) * argb.width() + x) * 4;
            for (std::size_t ink = at; ink < at + 4; ++ink) {
                // Alpha blend with rounding: own 200, backdrop 100 and alpha 128 give (25600 +
                // 12700 + 127) / 255 = 150.
                inks[ink] = static_cast<std::uint8_t>(
                    (own[ink] * alpha + inks[ink] * (255 - alpha) + 127) / 255);
            }
        }
    }
    return resources_.InkPicture(inks, picture.size());
}

